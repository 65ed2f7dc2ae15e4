// Caption text on Windows: GDI draws it onto the bitmap through a DIB
// section, so the system's own fonts, font substitution and smoothing apply.
// Sizes are points at 96 dots per inch. The text (UTF-8) is measured and
// drawn in UTF-16 runs, each in the caption's font where it has the glyphs
// and else in an installed font that has them (gdi_font_fallback.h).
#pragma once

#include "show/show_host.h"

namespace imagesaver::win32 {

class GdiText final : public TextRenderer {
public:
    TextExtent Measure(const Font& font, const std::string& text) override;
    void Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text) override;
};

}  // namespace imagesaver::win32
