// JPEG, PNG and GIF decoding, the choice of format by extension, and cancelling.
#include "decode/picture_decode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>

#include "testkit/picture_fixtures.h"
#include "testkit/picture_sink.h"

namespace imagesaver {
namespace {

using namespace fixtures;

// An unusual background, so that transparent pixels and uncovered screen areas stand apart from
// image colours. Bgr lists blue first.
constexpr Bgr kBackground{10, 20, 30};

// Decodes the whole picture into a bitmap, on the test background unless other options are given.
Bitmap24 Decode(PictureFormat format, const ByteVector& bytes, DecodeOptions options = {kBackground})
{
    return DecodePictureBitmap(format, bytes, options);
}

// Composites one channel c with alpha a over bg, rounding to nearest. For example, c 77, a 128, bg
// 30 gives (9856 + 3810 + 127) / 255 = 54.
uint8_t Over(int c, int a, int bg) { return static_cast<uint8_t>((c * a + bg * (255 - a) + 127) / 255); }

// Only the exact upper-case, dotted extensions map to a format, several of them onto the same one.
TEST(PictureDecodeFormat, ComesFromTheUpperCaseExtension)
{
    const std::pair<const char*, PictureFormat> named[] = {
        {".JPG", PictureFormat::Jpeg},  {".JPEG", PictureFormat::Jpeg}, {".JPE", PictureFormat::Jpeg},
        {".JFIF", PictureFormat::Jpeg}, {".GIF", PictureFormat::Gif},   {".BMP", PictureFormat::Bmp},
        {".DIB", PictureFormat::Bmp},   {".ICO", PictureFormat::Icon},  {".PNG", PictureFormat::Png},
        {".WEBP", PictureFormat::Webp}, {".HEIC", PictureFormat::Heif}, {".HEIF", PictureFormat::Heif},
        {".AVIF", PictureFormat::Heif},
    };
    for (const auto& [extension, format] : named) EXPECT_EQ(FormatForExtension(extension), format) << extension;
    // Lower case, a missing dot, a bare dot, extra letters and unlisted formats all give no
    // format.
    for (const char* other : {"", ".", ".jpg", ".TIF", "JPG", ".PNGX", ".ICON", ".EMF"}) {
        EXPECT_EQ(FormatForExtension(other), std::nullopt) << other;
    }
}

// Declared here so the signature test can build a GIF. It is defined with the GIF tests.
ByteVector GifIndexes(const GifLayout& layout);

// The content decides: a file whose first bytes are a known signature is read
// as that format whatever its name; the name decides only for the rest.
TEST(PictureDecodeFormat, TheSignatureComesBeforeTheExtension)
{
    // This test needs only each file's opening bytes. WebP, HEIC and AVIF are given as signatures
    // alone, not as whole pictures.
    const ByteVector png = EncodePng({}, std::vector<ByteVector>(4, ByteVector(12, 7)));
    const ByteVector jpeg = EncodeJpeg({}, PatternSamples(16, 16));
    const GifLayout gifLayout;
    const ByteVector gif = EncodeGif(gifLayout, GifIndexes(gifLayout));
    const ByteVector bmp = BmpFile(Dib(4, 4, 24), ByteVector(48, 1));
    const ByteVector webp = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '};
    // An ISO base media ftyp box: its size, 'ftyp', the major brand, the minor version, then the
    // compatible brands.
    const ByteVector heic = {0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c',
                             0, 0, 0, 0,  'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
    const ByteVector avif = {0, 0, 0, 24, 'f', 't', 'y', 'p', 'a', 'v', 'i', 'f',
                             0, 0, 0, 0,  'm', 'i', 'f', '1', 'a', 'v', 'i', 'f'};
    // No known signature, so only the extension can decide.
    const ByteVector text = {'h', 'e', 'l', 'l', 'o'};
    struct Case {
        const char* Name;
        const ByteVector& Bytes;
        const char* Extension;
        std::optional<PictureFormat> Expected;
    } cases[] = {
        {"a PNG named .jpg", png, ".JPG", PictureFormat::Png},
        {"a JPEG named .png", jpeg, ".PNG", PictureFormat::Jpeg},
        {"a JPEG named .jpe", jpeg, ".JPE", PictureFormat::Jpeg},
        {"a GIF without extension", gif, "", PictureFormat::Gif},
        {"a BMP named .dib", bmp, ".DIB", PictureFormat::Bmp},
        {"a WebP named .jpg", webp, ".JPG", PictureFormat::Webp},
        {"a HEIC", heic, ".HEIC", PictureFormat::Heif},
        {"an AVIF named .heic", avif, ".HEIC", PictureFormat::Heif},
        {"text named .jpg: the name decides", text, ".JPG", PictureFormat::Jpeg},
        {"text named .txt", text, ".TXT", std::nullopt},
        {"nothing at all", ByteVector{}, ".EMF", std::nullopt},
    };
    // A known signature wins over any name. Without one, the extension decides, and an unknown
    // extension gives nullopt.
    for (const Case& c : cases) EXPECT_EQ(ChoosePictureFormat(c.Extension, c.Bytes), c.Expected) << c.Name;
}

// ---- JPEG -----------------------------------------------------------------------------------------

// libjpeg's own decode to R,G,B at 1/denominator scale, for comparison.
std::vector<uint8_t> ReferenceJpeg(const ByteVector& bytes, unsigned denominator, int& width, int& height)
{
    // Plain libjpeg with its standard error manager, which ends the process on an error rather
    // than throwing.
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Asks libjpeg for RGB output whatever the file holds, at the 1/denominator scale.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1, info.scale_denom = denominator;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // Reads one scanline at a time straight into its place in rgb. output_scanline counts the rows
    // already done.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

// The decoder must match libjpeg exactly, pixel for pixel, with libjpeg's R, G, B stored in the
// bitmap as B, G, R.
void ExpectSameAsLibjpeg(const ByteVector& jpeg, const DecodeOptions& options, unsigned denominator)
{
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = ReferenceJpeg(jpeg, denominator, width, height);
    const Bitmap24 bitmap = Decode(PictureFormat::Jpeg, jpeg, options);
    ASSERT_EQ(bitmap.Width(), width);
    ASSERT_EQ(bitmap.Height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            ASSERT_EQ(bitmap.Pixel(x, y), (Bgr{p[2], p[1], p[0]})) << x << "," << y;
        }
    }
}

TEST(PictureDecodeJpeg, ColourGreyAndProgressiveMatchTheLibrary)
{
    const ByteVector rgb = PatternSamples(37, 21);
    ExpectSameAsLibjpeg(EncodeJpeg({37, 21, JCS_RGB, false}, rgb), {}, 1);
    ExpectSameAsLibjpeg(EncodeJpeg({37, 21, JCS_RGB, true}, rgb), {}, 1);
    ByteVector grey;
    for (int i = 0; i < 37 * 21; ++i) grey.push_back(static_cast<uint8_t>(i * 7));
    ExpectSameAsLibjpeg(EncodeJpeg({37, 21, JCS_GRAYSCALE, false}, grey), {}, 1);
    ExpectSameAsLibjpeg(EncodeJpeg({37, 21, JCS_GRAYSCALE, true}, grey), {}, 1);
    // Quality 95 for the closeness check, so each sampled channel should land within 12 of the
    // pattern.
    const Bitmap24 bitmap = Decode(PictureFormat::Jpeg, EncodeJpeg({37, 21, JCS_RGB, false, 95}, rgb));
    // And close to what went in.
    for (int y = 0; y < 21; y += 5) {
        for (int x = 0; x < 37; x += 6) {
            const Rgb c = Pattern(x, y, 37, 21);
            const Bgr got = bitmap.Pixel(x, y);
            EXPECT_NEAR(got.R, c.R, 12);
            EXPECT_NEAR(got.G, c.G, 12);
            EXPECT_NEAR(got.B, c.B, 12);
        }
    }
}

TEST(PictureDecodeJpeg, CmykIsConvertedAsAdobeStoresIt)
{
    // Adobe markers mean inverted ink: R = C * K / 255 and so on.
    ByteVector cmyk;
    // Every pixel holds C 200, M 100, Y 50, K 220.
    for (int i = 0; i < 16 * 16; ++i) cmyk.insert(cmyk.end(), {200, 100, 50, 220});
    const ByteVector jpeg = EncodeJpeg({16, 16, JCS_CMYK, false}, cmyk);
    const Bitmap24 bitmap = Decode(PictureFormat::Jpeg, jpeg);
    const Bgr got = bitmap.Pixel(8, 8);
    // 200 × 220 / 255 = 172, 100 × 220 / 255 = 86 and 50 × 220 / 255 = 43, each allowed 3 either
    // way for JPEG loss.
    EXPECT_NEAR(got.R, 200 * 220 / 255, 3);
    EXPECT_NEAR(got.G, 100 * 220 / 255, 3);
    EXPECT_NEAR(got.B, 50 * 220 / 255, 3);
}

TEST(PictureDecodeJpeg, DctScaleIsTheSmallestStillCoveringTheMinimum)
{
    const ByteVector jpeg = EncodeJpeg({64, 48, JCS_RGB, false}, PatternSamples(64, 48));
    struct Case {
        int32_t MinWidth, MinHeight, Width, Height;
    };
    // For 64 × 48 the scales give 8 × 6 (1/8), 16 × 12 (1/4), 32 × 24 (1/2) and full size. A
    // request of 9 × 0 needs width 9, more than 8, so it gets 1/4. A request of 16 × 13 needs
    // height 13, more than 12, so it gets 1/2. A request of 100 × 100 is beyond even full size and
    // stays at 64 × 48.
    for (const Case& c : {Case{0, 0, 64, 48}, Case{1, 1, 8, 6}, Case{8, 6, 8, 6}, Case{9, 0, 16, 12},
                          Case{0, 7, 16, 12}, Case{16, 13, 32, 24}, Case{33, 0, 64, 48}, Case{100, 100, 64, 48}}) {
        // 0 x 0 means full size; anything else asks for the smallest scale covering it.
        const DecodeOptions options{kBackground, c.MinWidth, c.MinHeight};
        // CheckingSink counts the rows it gets, and every row of the scaled picture must arrive.
        CheckingSink sink;
        DecodePicture(PictureFormat::Jpeg, jpeg, options, sink);
        EXPECT_EQ(sink.Width, c.Width) << c.MinWidth << "x" << c.MinHeight;
        EXPECT_EQ(sink.Height, c.Height) << c.MinWidth << "x" << c.MinHeight;
        EXPECT_EQ(sink.Rows, c.Height);
    }
    // The size read from the header is the full size, with no scaling.
    EXPECT_EQ(ReadPictureSize(PictureFormat::Jpeg, jpeg), (PictureSize{64, 48}));
    // A minimum of 20 × 20 rules out 16 × 12 and picks 32 × 24, which is libjpeg's 1/2 scale.
    ExpectSameAsLibjpeg(jpeg, {kBackground, 20, 20}, 2);
}

TEST(PictureDecodeJpeg, CutOffInTheDataEndsInGreyRows)
{
    ByteVector jpeg = EncodeJpeg({64, 64, JCS_RGB, false}, PatternSamples(64, 64));
    // Dropping the last quarter leaves the lowest rows with no compressed data.
    jpeg.resize(jpeg.size() * 3 / 4);
    const Bitmap24 bitmap = Decode(PictureFormat::Jpeg, jpeg);
    // Rows above the cut still carry the picture.
    EXPECT_NEAR(bitmap.Pixel(40, 0).R, Pattern(40, 0, 64, 64).R, 12);
    const Bgr last = bitmap.Pixel(60, 63);
    // Below the cut the pixels are mid-grey, 128 in each channel.
    EXPECT_NEAR(last.R, 128, 3);
    EXPECT_NEAR(last.G, 128, 3);
    EXPECT_NEAR(last.B, 128, 3);
}

// ---- PNG ------------------------------------------------------------------------------------------

constexpr int kPngWidth = 9, kPngHeight = 10;

// One PNG case: its layout, the raw samples per pixel in file channel order, and the B, G, R
// colour the decode should give.
struct PngCase {
    const char* Name;
    PngLayout Layout;
    std::function<std::vector<uint32_t>(int x, int y)> Samples;
    std::function<Bgr(int x, int y)> Expected;
};

// Packs samples as PNG stores them: sub-byte samples from the high bits, 16-bit big-endian.
std::vector<ByteVector> PackRows(const PngCase& c)
{
    std::vector<ByteVector> rows;
    const int depth = c.Layout.BitDepth;
    for (int y = 0; y < kPngHeight; ++y) {
        ByteVector row;
        // The bit position within the row. It restarts for each row, so every row begins on a byte
        // boundary, as PNG rows do.
        int bit = 0;
        for (int x = 0; x < kPngWidth; ++x) {
            for (uint32_t sample : c.Samples(x, y)) {
                if (depth == 16) {
                    row.insert(row.end(), {static_cast<uint8_t>(sample >> 8), static_cast<uint8_t>(sample)});
                } else if (depth == 8) {
                    row.push_back(static_cast<uint8_t>(sample));
                } else {
                    // Sub-byte samples open a new byte at each 8-bit boundary and fill it from the
                    // high bits. At depth 2, bits 0, 2, 4 and 6 shift the samples by 6, 4, 2 and
                    // 0. At depth 1, a 9-pixel row takes 2 bytes, the second holding a single
                    // sample.
                    if (bit % 8 == 0) row.push_back(0);
                    row.back() |= static_cast<uint8_t>(sample << (8 - depth - bit % 8));
                    bit += depth;
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// All cases share the 9 × 10 size. Because 9 is odd, sub-byte rows end part-way through a byte.
PngLayout Png(int colourType, int depth, bool interlaced = false)
{
    PngLayout layout;
    layout.Width = kPngWidth, layout.Height = kPngHeight, layout.ColourType = colourType, layout.BitDepth = depth;
    layout.Interlaced = interlaced;
    return layout;
}

std::vector<PngCase> PngCases()
{
    // The channels scale with x and y: red reaches at most 8 × 25 = 200, green 9 × 20 = 180, and
    // blue stays at 77.
    const auto rgb = [](int x, int y) { return std::vector<uint32_t>{uint32_t(x * 25), uint32_t(y * 20), 77}; };
    // Bgr lists blue first, so the expected colour reverses the sample order.
    const auto rgbSeen = [](int x, int y) { return Bgr{77, uint8_t(y * 20), uint8_t(x * 25)}; };
    // Alpha x × 30 + y peaks at 8 × 30 + 9 = 249, so it fits in one byte.
    const auto rgba = [](int x, int y) {
        return std::vector<uint32_t>{uint32_t(x * 25), uint32_t(y * 20), 77, uint32_t(x * 30 + y)};
    };
    const auto rgbaSeen = [](int x, int y) {
        const int a = x * 30 + y;
        return Bgr{Over(77, a, kBackground.B), Over(y * 20, a, kBackground.G), Over(x * 25, a, kBackground.R)};
    };
    const auto grey = [](int v) { return Bgr{uint8_t(v), uint8_t(v), uint8_t(v)}; };
    std::vector<PngCase> cases = {
        {"rgb8", Png(PNG_COLOR_TYPE_RGB, 8), rgb, rgbSeen},
        {"rgba8", Png(PNG_COLOR_TYPE_RGBA, 8), rgba, rgbaSeen},
        {"rgb8 interlaced", Png(PNG_COLOR_TYPE_RGB, 8, true), rgb, rgbSeen},
        {"rgba8 interlaced", Png(PNG_COLOR_TYPE_RGBA, 8, true), rgba, rgbaSeen},
        {"grey1", Png(PNG_COLOR_TYPE_GRAY, 1),
         [](int x, int y) { return std::vector<uint32_t>{uint32_t((x + y) & 1)}; },
         [&](int x, int y) { return grey((x + y) & 1 ? 255 : 0); }},
        {"grey2", Png(PNG_COLOR_TYPE_GRAY, 2),
         [](int x, int y) { return std::vector<uint32_t>{uint32_t((x + y) % 4)}; },
         [&](int x, int y) { return grey((x + y) % 4 * 85); }},
        {"grey4 interlaced", Png(PNG_COLOR_TYPE_GRAY, 4, true),
         [](int x, int y) { return std::vector<uint32_t>{uint32_t((x * 3 + y) % 16)}; },
         [&](int x, int y) { return grey((x * 3 + y) % 16 * 17); }},
        {"rgb16", Png(PNG_COLOR_TYPE_RGB, 16),
         [](int x, int y) {
             // Multiplying by 257 repeats the 8-bit value in both bytes (200 × 257 = 51400).
             // Reducing 16 bits to 8 should therefore give back the same value as rgbSeen.
             return std::vector<uint32_t>{uint32_t(x * 25 * 257), uint32_t(y * 20 * 257), 77 * 257};
         },
         rgbSeen},
        {"grey-alpha16", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 16),
         [](int x, int y) {
             // Grey x × 25 with alpha y × 25, both stored as 16-bit values.
             return std::vector<uint32_t>{uint32_t(x * 25 * 257), uint32_t(y * 25 * 257)};
         },
         [](int x, int y) {
             const int a = y * 25;
             return Bgr{Over(x * 25, a, kBackground.B), Over(x * 25, a, kBackground.G), Over(x * 25, a, kBackground.R)};
         }},
    };
    // Only pixel (4, 0) has value 4 × 25 + 0 = 100, the transparent grey, so only it shows the
    // background.
    PngCase keyed{"grey8 with a transparent value", Png(PNG_COLOR_TYPE_GRAY, 8),
                  [](int x, int y) { return std::vector<uint32_t>{uint32_t(x * 25 + y)}; },
                  [&](int x, int y) { return x * 25 + y == 100 ? kBackground : grey(x * 25 + y); }};
    keyed.Layout.HasTransparentColour = true;
    keyed.Layout.TransparentColour.gray = 100;
    cases.push_back(keyed);
    // Three palette entries. Index (x + y) % 3 picks both the colour and the alpha.
    static const png_color kPalette[] = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250}};
    PngCase palette{
        "palette2 with alphas", Png(PNG_COLOR_TYPE_PALETTE, 2),
        [](int x, int y) { return std::vector<uint32_t>{uint32_t((x + y) % 3)}; },
        [](int x, int y) {
            const png_color c = kPalette[(x + y) % 3];
            // The alpha for each index follows the Transparency list set below: 255, 0 and 128.
            const int a = (x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 0 : 128;
            return Bgr{Over(c.blue, a, kBackground.B), Over(c.green, a, kBackground.G), Over(c.red, a, kBackground.R)};
        }};
    palette.Layout.Palette.assign(std::begin(kPalette), std::end(kPalette));
    // One alpha per palette index, in index order.
    palette.Layout.Transparency = {255, 0, 128};
    cases.push_back(palette);
    // Depth 8 with no transparency list, so every pixel shows its palette colour unchanged.
    PngCase palette8{"palette8", Png(PNG_COLOR_TYPE_PALETTE, 8),
                     [](int x, int y) { return std::vector<uint32_t>{uint32_t((x + y * 5) % 3)}; },
                     [](int x, int y) {
                         const png_color c = kPalette[(x + y * 5) % 3];
                         return Bgr{c.blue, c.green, c.red};
                     }};
    palette8.Layout.Palette.assign(std::begin(kPalette), std::end(kPalette));
    cases.push_back(palette8);
    return cases;
}

// Each case checks both ReadPictureSize and the full decode.
TEST(PictureDecodePng, EveryColourTypeAndDepthFlattensOntoTheBackground)
{
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.Name);
        const ByteVector png = EncodePng(c.Layout, PackRows(c));
        EXPECT_EQ(ReadPictureSize(PictureFormat::Png, png), (PictureSize{kPngWidth, kPngHeight}));
        const Bitmap24 bitmap = Decode(PictureFormat::Png, png);
        ASSERT_EQ(bitmap.Width(), kPngWidth);
        ASSERT_EQ(bitmap.Height(), kPngHeight);
        for (int y = 0; y < kPngHeight; ++y) {
            for (int x = 0; x < kPngWidth; ++x) ASSERT_EQ(bitmap.Pixel(x, y), c.Expected(x, y)) << x << "," << y;
        }
    }
}

// ---- GIF ------------------------------------------------------------------------------------------

ByteVector GifIndexes(const GifLayout& layout)
{
    // Index (x + 2y) % 4 shifts each row's pattern by two from the row above, so interlaced rows
    // put in the wrong place show up.
    ByteVector indexes;
    for (int y = 0; y < layout.Height; ++y) {
        for (int x = 0; x < layout.Width; ++x) indexes.push_back(static_cast<uint8_t>((x + 2 * y) % 4));
    }
    return indexes;
}

// The screen as the decoder should show it.
Bgr GifExpected(const GifLayout& layout, int x, int y)
{
    // Moves screen coordinates into the image frame. Anything outside the frame is background.
    const int fx = x - layout.Left, fy = y - layout.Top;
    if (fx < 0 || fy < 0 || fx >= layout.Width || fy >= layout.Height) return kBackground;
    const int index = (fx + 2 * fy) % 4;
    // A pixel whose index equals the transparent index also shows the background.
    if (index == layout.Transparent) return kBackground;
    const GifColorType c = layout.Colours[static_cast<size_t>(index)];
    return {c.Blue, c.Green, c.Red};
}

TEST(PictureDecodeGif, FirstImageOnItsScreen)
{
    struct Case {
        const char* Name;
        GifLayout Layout;
    };
    // Six default layouts, each then changed only in what its name says.
    std::vector<Case> cases(6);
    cases[0].Name = "global colours";
    cases[1] = {"interlaced", {6, 11, 0, 0, 6, 11, true}};
    cases[2].Name = "local colours", cases[2].Layout.LocalColours = true;
    cases[3].Name = "transparent index", cases[3].Layout.Transparent = 2;
    // Here the screen is larger than the image, so background must surround the image.
    cases[4] = {"image inside a larger screen", {7, 6, 2, 1, 3, 4}};
    cases[5] = {"interlaced image with transparency inside a larger screen", {9, 12, 3, 2, 5, 9, true}};
    cases[5].Layout.Transparent = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ByteVector gif = EncodeGif(c.Layout, GifIndexes(c.Layout));
        // The size a GIF reports is its screen, not its first image.
        EXPECT_EQ(ReadPictureSize(PictureFormat::Gif, gif), (PictureSize{c.Layout.ScreenWidth, c.Layout.ScreenHeight}));
        CheckingSink checking;
        DecodePicture(PictureFormat::Gif, gif, {kBackground}, checking);
        // One row per screen line, including lines the image does not cover.
        EXPECT_EQ(checking.Rows, c.Layout.ScreenHeight);
        const Bitmap24 bitmap = Decode(PictureFormat::Gif, gif);
        ASSERT_EQ(bitmap.Width(), c.Layout.ScreenWidth);
        ASSERT_EQ(bitmap.Height(), c.Layout.ScreenHeight);
        for (int y = 0; y < c.Layout.ScreenHeight; ++y) {
            for (int x = 0; x < c.Layout.ScreenWidth; ++x)
                ASSERT_EQ(bitmap.Pixel(x, y), GifExpected(c.Layout, x, y)) << x << "," << y;
        }
    }
}

TEST(PictureDecodeGif, EmptyScreenTakesTheImageSize)
{
    // A 0 × 0 screen holding a 3 × 2 image.
    GifLayout layout{0, 0, 0, 0, 3, 2};
    const ByteVector gif = EncodeGif(layout, GifIndexes(layout));
    EXPECT_EQ(ReadPictureSize(PictureFormat::Gif, gif), (PictureSize{3, 2}));
    const Bitmap24 bitmap = Decode(PictureFormat::Gif, gif);
    ASSERT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Pixel(2, 1), GifExpected(layout, 2, 1));
}

// ---- Cancelling -----------------------------------------------------------------------------------

// Sets the cancel flag as row `at` arrives.
class CancellingSink final : public CheckingSink {
public:
    // Holds a reference to the same flag the decode options point at, so setting it here is what
    // the decoder sees.
    CancellingSink(std::atomic<bool>& cancel, int at) : cancel_(cancel), at_(at) {}
    void Row(int32_t y, const uint8_t* bgr) override
    {
        CheckingSink::Row(y, bgr);
        // The flag is set after row at_ has been counted, so with at_ at 5, rows 0 to 5 arrive:
        // six in all.
        if (y == at_) cancel_ = true;
    }

private:
    std::atomic<bool>& cancel_;
    int at_;
};

// Every format, the ones held whole while they decode (progressive JPEG,
// interlaced PNG and GIF) among them, stops at the row after the flag is set,
// and does not start when it is set before.
TEST(PictureDecodeCancel, EveryFormatStopsAtTheNextRow)
{
    // At 24 × 24 there are several rows on either side of the cancel row, 5.
    constexpr int kSide = 24;
    // 24 rows of 72 bytes: 24 pixels of three bytes each, all 90.
    std::vector<ByteVector> pngRows(kSide, ByteVector(kSide * 3, 90));
    PngLayout png, interlacedPng;
    png.Width = png.Height = interlacedPng.Width = interlacedPng.Height = kSide;
    interlacedPng.Interlaced = true;
    // An interlaced GIF whose image covers its whole 24 × 24 screen.
    GifLayout gif{kSide, kSide, 0, 0, kSide, kSide, true};
    ByteVector bmpPixels(kSide * kSide * 3, 60);
    struct Case {
        const char* Name;
        PictureFormat Format;
        ByteVector Bytes;
    } cases[] = {
        {"baseline JPEG", PictureFormat::Jpeg, EncodeJpeg({kSide, kSide}, PatternSamples(kSide, kSide))},
        {"progressive JPEG", PictureFormat::Jpeg,
         EncodeJpeg({kSide, kSide, JCS_RGB, true}, PatternSamples(kSide, kSide))},
        {"PNG", PictureFormat::Png, EncodePng(png, pngRows)},
        {"interlaced PNG", PictureFormat::Png, EncodePng(interlacedPng, pngRows)},
        {"interlaced GIF", PictureFormat::Gif, EncodeGif(gif, GifIndexes(gif))},
        {"BMP", PictureFormat::Bmp, BmpFile(Dib(kSide, kSide, 24), bmpPixels)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::atomic<bool> cancel{false};
        DecodeOptions options{kBackground};
        options.Cancel = &cancel;
        CancellingSink sink(cancel, 5);
        // Rows 0 to 5 reach the sink. The flag set during row 5 stops the decode before row 6.
        EXPECT_THROW(DecodePicture(c.Format, c.Bytes, options, sink), PictureDecodeError);
        EXPECT_EQ(sink.Rows, 6);
        CheckingSink untouched;
        // The flag is still set, so this decode fails before delivering any row.
        EXPECT_THROW(DecodePicture(c.Format, c.Bytes, options, untouched), PictureDecodeError);
        EXPECT_EQ(untouched.Rows, 0);
        // With the flag cleared, the same options decode the whole picture.
        cancel = false;
        EXPECT_EQ(DecodePictureBitmap(c.Format, c.Bytes, options).Height(), kSide);
    }
}

}  // namespace
}  // namespace imagesaver
