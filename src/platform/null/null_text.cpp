/*
 * Stands in for real text with fixed cells: each byte takes a cell half as wide as the font's
 * pixel height, and Draw fills one solid bar for each byte that is not a space.
 */
#include "platform/null/null_text.h"

#include <algorithm>

namespace imagesaver::null {

namespace {

struct Cell {
    int32_t Width, Height;
};

Cell CellOf(const Font& font)
{
    // Points become pixels at 96 per inch: size 12 gives cells 16 high and 8 wide. Both dimensions
    // are at least 1.
    const int32_t height = std::max(1, (font.Size * 96 + 36) / 72);
    return {std::max(1, height / 2), height};
}

}  // namespace

TextExtent NullText::Measure(const Font& font, const std::string& text)
{
    const Cell cell = CellOf(font);
    // Counts bytes, not characters, so a multibyte UTF-8 character is as wide as its byte count.
    return {cell.Width * static_cast<int32_t>(text.size()), cell.Height};
}

void NullText::Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text)
{
    const Cell cell = CellOf(font);
    // A bar one pixel narrower than its cell leaves a gap between letters.
    const int32_t ink = std::max(1, cell.Width - 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int32_t left = x + cell.Width * static_cast<int32_t>(i);
        target.Fill({left, y, left + ink, y + cell.Height}, colour);
    }
}

}  // namespace imagesaver::null
