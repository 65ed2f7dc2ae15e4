// BMP and ICO decoding: every header, depth and compression, and the choice of icon image.
#include "decode/picture_decode.h"

#include <gtest/gtest.h>

#include "testkit/picture_fixtures.h"

namespace imagesaver {
namespace {

using namespace fixtures;

// Icons show this colour where their mask or alpha lets the background through.
constexpr Bgr kBackground{10, 20, 30};
// Five wide is an odd width, so every depth needs row padding to reach 4 bytes.
constexpr int kWidth = 5, kHeight = 3;

// 0xRRGGBB maps to Bgr with blue taken from the low byte.
Bgr FromRgb(uint32_t rgb) { return {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)}; }

Bitmap24 Decode(PictureFormat format, const ByteVector& bytes)
{
    // Every decode in these tests uses the same background colour.
    return DecodePictureBitmap(format, bytes, {kBackground});
}

void ExpectPixels(const Bitmap24& bitmap, const std::function<Bgr(int, int)>& expected)
{
    // The size is asserted first so that a wrong-sized bitmap stops before any pixels are read.
    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(bitmap.Pixel(x, y), expected(x, y)) << x << "," << y;
    }
}

// Rows of `bits`-bit values from value(x, y), stored bottom-up (or top-down), each padded to 4 bytes.
ByteVector StoreRows(int bits, bool topDown, const std::function<uint32_t(int, int)>& value)
{
    ByteVector out;
    for (int row = 0; row < kHeight; ++row) {
        // Bottom-up files store the last picture row first, so row 0 of the output holds y = 2.
        const int y = topDown ? row : kHeight - 1 - row;
        ByteVector bytes;
        int bit = 0;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = value(x, y);
            if (bits >= 8) {
                // Depths of 8 bits or more are written little-endian, one byte per 8 bits.
                for (int i = 0; i < bits / 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
                continue;
            }
            // Smaller depths pack from the high bit down. With 4 bits, x = 0 takes the top nibble
            // and x = 1 the low one.
            if (bit % 8 == 0) bytes.push_back(0);
            bytes.back() |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
            bit += bits;
        }
        // At 24 bits a row is 15 bytes and is padded to 16. At 1 bit it is 1 byte and is padded to
        // 4.
        bytes.resize((bytes.size() + 3) / 4 * 4);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Six colours are listed, but Index uses only the first four. The 4-bit core header below cycles
// through all six.
const std::vector<uint32_t> kPalette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};

uint32_t Index(int x, int y) { return static_cast<uint32_t>(x + y) % 4; }
Bgr IndexColour(int x, int y) { return FromRgb(kPalette[Index(x, y)]); }
// Red is x * 50 and green y * 100, both up to 200. Blue is always 77.
uint32_t Rgb24(int x, int y) { return static_cast<uint32_t>(x * 50 << 16 | y * 100 << 8 | 77); }
Bgr Rgb24Colour(int x, int y) { return FromRgb(Rgb24(x, y)); }

TEST(PictureDecodeBmp, UncompressedDepthsAndOrders)
{
    struct Case {
        const char* Name;
        DibLayout Layout;
        std::function<uint32_t(int, int)> Stored;
        std::function<Bgr(int, int)> Expected;
    };
    // A two-entry palette of black and white serves the 1-bit case.
    std::vector<uint32_t> two = {0x000000, 0xFFFFFF};
    const std::vector<Case> cases = {
        {"1 bit", Dib(kWidth, kHeight, 1, 0, {}, two), [](int x, int y) { return uint32_t((x + y) & 1); },
         [](int x, int y) {
             // Index 1 is white, so odd x + y shows white and even shows black.
             return (x + y) & 1 ? Bgr{255, 255, 255} : Bgr{};
         }},
        {"4 bits", Dib(kWidth, kHeight, 4, 0, {}, kPalette), Index, IndexColour},
        {"8 bits", Dib(kWidth, kHeight, 8, 0, {}, kPalette), Index, IndexColour},
        {"8 bits, short palette: indexes beyond it are black", Dib(kWidth, kHeight, 8, 0, {}, {0x102030, 0xFF0000}, 2),
         [](int x, int y) { return uint32_t(x + y); },
         [](int x, int y) { return x + y < 2 ? FromRgb(kPalette[x + y]) : Bgr{}; }},
        {"16 bits 5-5-5", Dib(kWidth, kHeight, 16),
         [](int x, int y) { return uint32_t(x * 7 << 10 | y * 15 << 5 | 31); },
         [](int x, int y) {
             // Each 5-bit channel scales to 8 bits with rounding, as (v * 255 + 15) / 31. With
             // blue at 31 the result is 255, and x = 4 stores red 28, giving 7155 / 31 = 230.
             return Bgr{255, uint8_t((y * 15 * 255 + 15) / 31), uint8_t((x * 7 * 255 + 15) / 31)};
         }},
        {"16 bits 5-6-5 fields", Dib(kWidth, kHeight, 16, 3, {0xF800, 0x07E0, 0x001F}),
         [](int x, int y) { return uint32_t(x * 7 << 11 | y * 30 << 5 | 1); },
         [](int x, int y) {
             // Green has 6 bits, so it scales over 63. The blue field of 1 gives (255 + 15) / 31 =
             // 8.
             return Bgr{8, uint8_t((y * 30 * 255 + 31) / 63), uint8_t((x * 7 * 255 + 15) / 31)};
         }},
        {"24 bits bottom-up", Dib(kWidth, kHeight, 24), Rgb24, Rgb24Colour},
        {"24 bits top-down", Dib(kWidth, -kHeight, 24), Rgb24, Rgb24Colour},
        {"32 bits, fourth byte ignored", Dib(kWidth, kHeight, 32),
         [](int x, int y) { return Rgb24(x, y) | 0x5A000000; }, Rgb24Colour},
        {"32 bits fields", Dib(kWidth, kHeight, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}),
         [](int x, int y) { return uint32_t(x * 50 | y * 100 << 8 | 77 << 16); }, Rgb24Colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A negative height in the layout marks a top-down file, so the rows are stored in that
        // order.
        const ByteVector bmp = BmpFile(c.Layout, StoreRows(c.Layout.Bits, c.Layout.Height < 0, c.Stored));
        // The size read from the header alone must agree with the decoded bitmap.
        EXPECT_EQ(ReadPictureSize(PictureFormat::Bmp, bmp), (PictureSize{kWidth, kHeight}));
        ExpectPixels(Decode(PictureFormat::Bmp, bmp), c.Expected);
    }
}

TEST(PictureDecodeBmp, CoreAndV5Headers)
{
    // OS/2 core header: 16-bit sizes, 3-byte palette entries.
    ByteVector core;
    // The fields are a 12-byte header size, 16-bit width, height, 1 plane and 4 bits per pixel.
    PutLe32(core, 12), PutLe16(core, kWidth), PutLe16(core, kHeight), PutLe16(core, 1), PutLe16(core, 4);
    // The palette has 16 entries of three bytes, blue first, cycling through kPalette.
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = kPalette[static_cast<size_t>(i) % kPalette.size()];
        core.insert(core.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    }
    ExpectPixels(Decode(PictureFormat::Bmp, BmpFile(core, StoreRows(4, false, Index))), IndexColour);

    // V5 header with its masks inside: 32 bits as R,G,B,A from the low byte up.
    DibLayout layout = Dib(kWidth, kHeight, 32, 3);
    ByteVector v5 = DibHeader(layout);
    // The header size field is rewritten to 124 so the decoder reads the masks from inside the
    // header.
    SetLe32(v5, 0, 124);
    // The alpha mask comes last. The stored fourth byte is zero, yet the expected pixels are the
    // plain colours.
    for (uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u}) PutLe32(v5, mask);
    v5.resize(124);
    ExpectPixels(
        Decode(
            PictureFormat::Bmp,
            BmpFile(v5, StoreRows(32, false, [](int x, int y) { return uint32_t(x * 50 | y * 100 << 8 | 77 << 16); }))),
        Rgb24Colour);
}

// Run-length pixels: runs, an absolute run, a delta, end of line and end of bitmap.
TEST(PictureDecodeBmp, RunLengthEncodedWithUnwrittenPixelsAtIndexZero)
{
    // Stored bottom row first. Row 2 (bottom): run of 2 x index 1, absolute 2,3,1, end of line.
    // Row 1: delta (+1, +0) then run of 3 x index 2, end of line. Row 0 (top): end of bitmap at once.
    const ByteVector rle8 = {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 3, 2, 0, 0, 0, 1};
    // In rle8, the absolute run of 3 is followed by a 0 byte so that it ends on a 2-byte boundary.
    // Pixels skipped by the delta or left unwritten stay at palette index 0.
    const auto expected = [](int x, int y) {
        static const int kIndexes[3][5] = {{0, 0, 0, 0, 0}, {0, 2, 2, 2, 0}, {1, 1, 2, 3, 1}};
        return FromRgb(kPalette[static_cast<size_t>(kIndexes[y][x])]);
    };
    // Compression 1 is RLE8 at 8 bits per pixel.
    ExpectPixels(Decode(PictureFormat::Bmp, BmpFile(Dib(kWidth, kHeight, 8, 1, {}, kPalette), rle8)), expected);

    // The same in RLE4: runs alternate two nibbles, absolute runs are packed nibbles.
    const ByteVector rle4 = {2, 0x11, 0, 3, 0x23, 0x10, 0, 0, 0, 2, 1, 0, 3, 0x22, 0, 0, 0, 1};
    // Compression 2 is RLE4. 0x23, 0x10 packs the absolute pixels 2, 3, 1 with a padding nibble.
    ExpectPixels(Decode(PictureFormat::Bmp, BmpFile(Dib(kWidth, kHeight, 4, 2, {}, kPalette), rle4)), expected);
}

// Some writers encode whole stored rows: runs reach into the row's padding
// (a width of 5 is stored as 8 pixels in RLE8, 8 in RLE4); those pixels are dropped.
TEST(PictureDecodeBmp, RunLengthRowsMayFillTheirPadding)
{
    // Run 8 of index 1 fills the bottom row's 8 stored pixels, and 5 to 7 are dropped. The next
    // row has run 2 of index 2 and absolute 4 of index 3, giving 6 pixels, of which the sixth is
    // dropped.
    const ByteVector rle8 = {8, 1, 0, 0, 2, 2, 0, 4, 3, 3, 3, 3, 0, 0, 0, 1};
    const auto expected = [](int x, int y) {
        static const int kIndexes[3][5] = {{0, 0, 0, 0, 0}, {2, 2, 3, 3, 3}, {1, 1, 1, 1, 1}};
        return FromRgb(kPalette[static_cast<size_t>(kIndexes[y][x])]);
    };
    ExpectPixels(Decode(PictureFormat::Bmp, BmpFile(Dib(kWidth, kHeight, 8, 1, {}, kPalette), rle8)), expected);
    // A run of 9 passes the 8 stored pixels of the row, so decoding throws.
    const ByteVector pastPadding = {9, 1, 0, 1};
    EXPECT_THROW(Decode(PictureFormat::Bmp, BmpFile(Dib(kWidth, kHeight, 8, 1, {}, kPalette), pastPadding)),
                 PictureDecodeError);
}

// ---- ICO ------------------------------------------------------------------------------------------

// An icon DIB: header with doubled height, colour rows, AND mask rows (bit set = background).
ByteVector IconDib(uint16_t bits, const std::vector<uint32_t>& palette, const std::function<uint32_t(int, int)>& colour,
                   const std::function<bool(int, int)>& masked)
{
    // The header height is twice the picture's, covering the colour rows and the mask rows. The
    // palette count is written explicitly.
    ByteVector dib = DibHeader(Dib(kWidth, 2 * kHeight, bits, 0, {}, palette, static_cast<uint32_t>(palette.size())));
    const ByteVector colours = StoreRows(bits, false, colour);
    // The mask is 1 bit per pixel, and a set bit marks a pixel that shows the background.
    const ByteVector mask = StoreRows(1, false, [&](int x, int y) { return uint32_t(masked(x, y)); });
    dib.insert(dib.end(), colours.begin(), colours.end());
    dib.insert(dib.end(), mask.begin(), mask.end());
    return dib;
}

// This blends with rounding: (c * a + bg * (255 - a) + 127) / 255. At a = 0 the result is the
// background, and at 255 it is c.
uint8_t Over(int c, int a, int bg) { return static_cast<uint8_t>((c * a + bg * (255 - a) + 127) / 255); }

TEST(PictureDecodeIcon, LargestImageWithItsMaskOrAlpha)
{
    // The diagonal x == y is masked, so pixels (0,0), (1,1) and (2,2) show the background.
    const auto masked = [](int x, int y) { return x == y; };
    const ByteVector small = IconDib(
        24, {}, [](int, int) { return 0xFFFFFFu; }, masked);
    const ByteVector paletted = IconDib(8, kPalette, Index, masked);
    const auto alphaOf = [](int x, int y) { return uint32_t(x * 60 + y); };
    const ByteVector alpha = IconDib(
        32, {}, [&](int x, int y) { return Rgb24(x, y) | alphaOf(x, y) << 24; }, masked);

    // Same pixels in the directory: the most bits wins; the AND mask shows the background.
    ByteVector ico = IconFile({{2, 2, 24, small}, {kWidth, kHeight, 8, paletted}, {kWidth, kHeight, 4, small}});
    EXPECT_EQ(ReadPictureSize(PictureFormat::Icon, ico), (PictureSize{kWidth, kHeight}));
    ExpectPixels(Decode(PictureFormat::Icon, ico),
                 [&](int x, int y) { return masked(x, y) ? kBackground : IndexColour(x, y); });

    // 32 bits: alpha blends onto the background, the mask is ignored.
    ico = IconFile({{kWidth, kHeight, 8, paletted}, {kWidth, kHeight, 32, alpha}, {2, 2, 32, alpha}});
    ExpectPixels(Decode(PictureFormat::Icon, ico), [&](int x, int y) {
        const Bgr c = Rgb24Colour(x, y);
        // Alpha is x * 60 + y, so the left column is nearly transparent.
        const int a = static_cast<int>(alphaOf(x, y));
        return Bgr{Over(c.B, a, kBackground.B), Over(c.G, a, kBackground.G), Over(c.R, a, kBackground.R)};
    });
}

TEST(PictureDecodeIcon, PngImage)
{
    PngLayout layout;
    // This PNG is RGBA with 8 bits per channel.
    layout.Width = kWidth, layout.Height = kHeight, layout.ColourType = PNG_COLOR_TYPE_RGBA;
    std::vector<ByteVector> rows;
    for (int y = 0; y < kHeight; ++y) {
        ByteVector row;
        for (int x = 0; x < kWidth; ++x)
            row.insert(row.end(), {uint8_t(x * 50), uint8_t(y * 100), 77, uint8_t(x * 60)});
        rows.push_back(row);
    }
    const ByteVector ico = IconFile(
        {{2, 2, 8, IconDib(8, kPalette, Index, [](int, int) { return false; })}, {0, 0, 32, EncodePng(layout, rows)}});
    EXPECT_EQ(ReadPictureSize(PictureFormat::Icon, ico), (PictureSize{kWidth, kHeight}));
    ExpectPixels(Decode(PictureFormat::Icon, ico), [](int x, int y) {
        // Alpha x * 60 makes the left column pure background and leaves x = 4 at 240.
        const int a = x * 60;
        return Bgr{Over(77, a, kBackground.B), Over(y * 100, a, kBackground.G), Over(x * 50, a, kBackground.R)};
    });
}

}  // namespace
}  // namespace imagesaver
