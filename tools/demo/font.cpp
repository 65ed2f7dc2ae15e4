/*
 * Wraps one FreeType library and face to measure and draw UTF-8 text on a Canvas. open builds both
 * into owning pointers; measure, capHeight and draw each set the pixel size on the shared face
 * first, then decode the text to code points and load glyphs one at a time, summing or rendering
 * their advances in 64ths of a pixel.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <vector>

namespace demo {

namespace {

// Counts the continuation bytes a UTF-8 lead byte announces; -1 marks a byte that cannot start a
// sequence, such as a stray continuation byte.
int continuationCount(unsigned char lead)
{
    if (lead < 0x80) {
        return 0;
    }
    if ((lead & 0xe0) == 0xc0) {
        return 1;
    }
    if ((lead & 0xf0) == 0xe0) {
        return 2;
    }
    if ((lead & 0xf8) == 0xf0) {
        return 3;
    }
    return -1;
}

// Decodes UTF-8; a malformed sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = continuationCount(lead);
        // The mask keeps the payload bits of the lead: 0x1f after a two-byte lead, 0x0f after
        // three, 0x07 after four.
        char32_t code = extra <= 0 ? lead : lead & (0x3fu >> extra);
        std::size_t used = 1;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 0; valid && k < extra; ++k, ++used) {
            const auto next = static_cast<unsigned char>(text[i + used]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        out.push_back(valid ? code : U'\uFFFD');
        // A bad sequence consumes only its lead byte, so the bytes after it are decoded afresh.
        i += valid ? used : 1;
    }
    return out;
}

}  // namespace

void Font::LibraryDeleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

void Font::FaceDeleter::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }

Font::Font(std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library, std::unique_ptr<FT_FaceRec_, FaceDeleter> face)
    : library_(std::move(library)), face_(std::move(face))
{
}

std::optional<Font> Font::open(const std::string& path)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return std::nullopt;
    }
    // Each handle goes into its owning pointer at once, so every early return below releases what
    // was made so far.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), 0, &rawFace) != 0) {
        return std::nullopt;
    }
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (!FT_IS_SCALABLE(face.get())) {
        return std::nullopt;
    }
    return Font(std::move(library), std::move(face));
}

bool Font::setSize(int pixelSize) const
{
    // The size is state of the shared face, which is why every method sets it again before loading
    // glyphs; a width of 0 lets FreeType follow the height.
    return FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(pixelSize)) == 0;
}

int Font::measure(std::string_view utf8, int pixelSize) const
{
    if (!setSize(pixelSize)) {
        return 0;
    }
    FT_Pos width = 0;
    for (char32_t code : decodeUtf8(utf8)) {
        if (FT_Load_Char(face_.get(), code, FT_LOAD_DEFAULT) == 0) {
            width += face_->glyph->advance.x;
        }
    }
    // Advances are in 64ths of a pixel; adding 63 rounds up, so 650 units give 11 pixels.
    return static_cast<int>((width + 63) / 64);
}

int Font::capHeight(int pixelSize) const
{
    if (!setSize(pixelSize) || FT_Load_Char(face_.get(), U'H', FT_LOAD_DEFAULT) != 0) {
        // Without the size or an H glyph, three quarters of the pixel size is used as the
        // estimate.
        return pixelSize * 3 / 4;
    }
    return static_cast<int>(face_->glyph->metrics.horiBearingY / 64);
}

void Font::draw(Canvas& canvas, std::string_view utf8, int pixelSize, Point origin, Rgb colour, double alpha) const
{
    if (!setSize(pixelSize)) {
        return;
    }
    // The pen keeps fractional advances in 64ths; only each bitmap's left edge is truncated to
    // whole pixels.
    FT_Pos penX = std::lround(origin.x * 64);
    const int baseline = static_cast<int>(std::lround(origin.y));
    for (char32_t code : decodeUtf8(utf8)) {
        if (FT_Load_Char(face_.get(), code, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face_->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(penX / 64) + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Each coverage byte scales the opacity, so 255 paints at alpha and 0 leaves the
                // pixel as it is; blend drops pixels off the canvas.
                canvas.blend(left + static_cast<int>(column), top + static_cast<int>(row), colour,
                             alpha * line[column] / 255.0);
            }
        }
        penX += glyph->advance.x;
    }
}

}  // namespace demo
