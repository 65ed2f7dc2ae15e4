// Caption text without fonts: every character takes a cell as tall as the
// font's pixel size (points at 96 dots per inch) and half as wide, and every
// character but a blank is drawn as a solid box filling its cell but the
// cell's last column. Captions are placed and drawn as with a real face, the
// same on every machine.
#pragma once

#include "show/show_host.h"

namespace imagesaver::null {

class NullText final : public TextRenderer {
public:
    TextExtent Measure(const Font& font, const std::string& text) override;
    void Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text) override;
};

}  // namespace imagesaver::null
