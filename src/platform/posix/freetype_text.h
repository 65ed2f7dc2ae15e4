// Caption text on Linux: FreeType draws the glyphs, fontconfig finds the
// face. A face that is not installed ("MS Sans Serif", say) falls back to
// the best match fontconfig offers, a common sans-serif. Text is 8-bit
// (Latin-1); sizes are points at 96 dots per inch. Any thread may measure and
// draw: each has FreeType objects of its own.
#pragma once

#include <map>
#include <string>

#include "show/show_host.h"

namespace imagesaver {

class FreeTypeText final : public TextRenderer {
public:
    TextExtent Measure(const TFont& font, const std::string& text) override;
    void Draw(Bitmap24& target, int32_t x, int32_t y, const TFont& font, Bgr colour, const std::string& text) override;

    // The file of the face used for `font` (empty when none was found).
    std::string FaceFile(const TFont& font);

private:
    struct Library;
    static Library& ThisThreadsLibrary();
};

}  // namespace imagesaver
