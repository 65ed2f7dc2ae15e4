// Caption text on Linux: FreeType draws the glyphs, fontconfig finds the
// faces. A face that is not installed ("MS Sans Serif", say) falls back to
// the best match fontconfig offers, a common sans-serif. Text is UTF-8 (a bad
// byte shows as U+FFFD); each character comes from the caption's face where
// it has the glyph, else from the face fontconfig names for that character
// (a CJK face for CJK, say), so text in any script draws where a font for it
// is installed. Sizes are points at 96 dots per inch. Any thread may measure
// and draw: each has FreeType objects of its own.
#pragma once

#include <string>

#include "show/show_host.h"

namespace imagesaver {

class FreeTypeText final : public TextRenderer {
public:
    TextExtent Measure(const Font& font, const std::string& text) override;
    void Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text) override;

    // The file of the face used for `font` (empty when none was found).
    std::string FaceFile(const Font& font);
    // The file of the face that draws `character` in `font` (empty when none has it).
    std::string FaceFileFor(const Font& font, char32_t character);

private:
    struct Library;
    static Library& ThisThreadsLibrary();
};

}  // namespace imagesaver
