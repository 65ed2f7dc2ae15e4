// WebP, HEIC and AVIF, and pictures that must be turned upright (EXIF
// orientation): each read from a small file of the encoders (fixtures/README.md).
#include <gtest/gtest.h>

#include <atomic>

#include "base/files/read_all.h"
#include "decode/picture_decode.h"
#include "testkit/picture_fixtures.h"
#include "testkit/picture_sink.h"

namespace imagesaver {
namespace {

using namespace fixtures;

// Reads small encoded fixtures and checks that signature detection, the size reader, the
// row-streaming decoder and the bitmap decoder agree on each one. Colours are sampled at the
// centre of each quarter and compared with expected values. ReadPictureSize reports the stored
// size, with the orientation as a third field. The upright bitmap swaps width and height when that
// orientation is a quarter turn. kBackground is what transparent parts must show. The JPEG cases
// are built in memory by inserting an EXIF segment into a freshly encoded JPEG.
constexpr Bgr kBackground{10, 20, 30};
const Bgr kRed{0, 0, 255}, kLime{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255};

// The name is appended directly to the IMAGESAVER_PICTURE_FIXTURES prefix. A missing file records
// a failure but returns an empty vector, so the calling test goes on and fails on its own checks.
ByteVector Fixture(const char* name)
{
    std::optional<std::vector<uint8_t>> bytes = ReadAll(std::string(IMAGESAVER_PICTURE_FIXTURES) + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(ByteVector{});
}

// The tolerance of 40 per channel leaves room for lossy encoders, so a decoded {0, 0, 240} still
// counts as kRed.
void ExpectNear(Bgr got, Bgr expected, const std::string& where)
{
    EXPECT_NEAR(got.B, expected.B, 40) << where;
    EXPECT_NEAR(got.G, expected.G, 40) << where;
    EXPECT_NEAR(got.R, expected.R, 40) << where;
}

// The colour at the centre of each quarter: top-left, top-right, bottom-left, bottom-right.
void ExpectQuarters(const Bitmap24& b, Bgr tl, Bgr tr, Bgr bl, Bgr br)
{
    // For a 64x32 bitmap the samples are (16,8), (48,8), (16,24) and (48,24), each well inside its
    // quarter and away from the borders where colours blend.
    const int32_t w = b.Width(), h = b.Height();
    ExpectNear(b.Pixel(w / 4, h / 4), tl, "top-left");
    ExpectNear(b.Pixel(3 * w / 4, h / 4), tr, "top-right");
    ExpectNear(b.Pixel(w / 4, 3 * h / 4), bl, "bottom-left");
    ExpectNear(b.Pixel(3 * w / 4, 3 * h / 4), br, "bottom-right");
}

// Each file shows upright, at its upright size, transparency on the background.
TEST(TodaysFormats, EachShowsUpright)
{
    // Stored is what ReadPictureSize must return, so {64, 32, 6} carries orientation 6. Width and
    // Height are the size of the bitmap after it is turned upright.
    struct Case {
        const char* File;
        PictureFormat Format;
        PictureSize Stored;
        int32_t Width, Height;  // upright
        Bgr TopLeft, TopRight, BottomLeft, BottomRight;
    } cases[] = {
        {"quadrants.webp", PictureFormat::Webp, {64, 32}, 64, 32, kRed, kLime, kBlue, kWhite},
        {"quadrants.heic", PictureFormat::Heif, {64, 32}, 64, 32, kRed, kLime, kBlue, kWhite},
        {"quadrants.avif", PictureFormat::Heif, {64, 32}, 64, 32, kRed, kLime, kBlue, kWhite},
        // The container's rotation is the library's: the size comes upright.
        {"quadrants-irot1.avif", PictureFormat::Heif, {32, 64}, 32, 64, kLime, kWhite, kRed, kBlue},
        {"quadrants-exif6.webp", PictureFormat::Webp, {64, 32, 6}, 32, 64, kBlue, kRed, kWhite, kLime},
        {"half-transparent.avif", PictureFormat::Heif, {64, 32}, 64, 32, kRed, kBackground, kBlue, kBackground},
        {"half-transparent-lossless.webp",
         PictureFormat::Webp,
         {64, 32},
         64,
         32,
         kRed,
         kBackground,
         kBlue,
         kBackground},
        {"two-frames.webp", PictureFormat::Webp, {64, 32}, 64, 32, kRed, kRed, kRed, kRed},
    };
    for (const Case& c : cases) {
        // The cases share one test, so the trace tags every failure with the file it came from.
        SCOPED_TRACE(c.File);
        const ByteVector bytes = Fixture(c.File);
        EXPECT_EQ(FormatForSignature(bytes), c.Format);
        EXPECT_EQ(ReadPictureSize(c.Format, bytes), c.Stored);
        CheckingSink rows;
        DecodePicture(c.Format, bytes, {kBackground}, rows);
        // The streaming decoder hands over stored rows. For quadrants-exif6.webp that is 32 rows,
        // even though the upright bitmap is 64 tall.
        EXPECT_EQ(rows.Rows, c.Stored.Height);
        const Bitmap24 upright = DecodePictureBitmap(c.Format, bytes, {kBackground});
        ASSERT_EQ(upright.Width(), c.Width);
        ASSERT_EQ(upright.Height(), c.Height);
        // For exif6 the stored quarters are red, lime / blue, white. A quarter turn clockwise
        // moves blue to top-left, red to top-right, white to bottom-left and lime to bottom-right.
        ExpectQuarters(upright, c.TopLeft, c.TopRight, c.BottomLeft, c.BottomRight);
    }
}

// A WebP shown smaller is scaled by the library to exactly the size asked for.
TEST(TodaysFormats, WebpDecodesScaled)
{
    const ByteVector bytes = Fixture("quadrants.webp");
    DecodeOptions options{kBackground};
    // The minimum asked for is 16x8, a quarter of 64x32 in each direction. The quarters must still
    // land in the same places after scaling.
    options.MinWidth = 16;
    options.MinHeight = 8;
    const Bitmap24 small = DecodePictureBitmap(PictureFormat::Webp, bytes, options);
    ASSERT_EQ(small.Width(), 16);
    ASSERT_EQ(small.Height(), 8);
    ExpectQuarters(small, kRed, kLime, kBlue, kWhite);
    // A minimum wider than the stored 64 does not enlarge the picture.
    options.MinWidth = 128;  // larger: decoded at its own size
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Webp, bytes, options).Width(), 64);
}

// Cut short, bit-flipped or cancelled: a PictureDecodeError, never a crash.
TEST(TodaysFormats, BrokenFilesFailCleanly)
{
    for (const char* file : {"quadrants.webp", "quadrants.heic", "quadrants.avif", "two-frames.webp",
                             "half-transparent-lossless.webp", "quadrants-exif6.webp"}) {
        SCOPED_TRACE(file);
        const ByteVector whole = Fixture(file);
        // Each of these fixtures is recognised in EachShowsUpright, so the optional is
        // dereferenced without a check.
        const PictureFormat format = *FormatForSignature(whole);
        // Keeps 12 bytes, 30 bytes, half, and all but the last byte. The empty catch accepts
        // either a decoded bitmap or a PictureDecodeError. Any other exception, or a crash, fails
        // the test.
        for (size_t keep : {size_t{12}, size_t{30}, whole.size() / 2, whole.size() - 1}) {
            const ByteVector cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep));
            try {
                DecodePictureBitmap(format, cut, {kBackground});
            } catch (const PictureDecodeError&) {
            }
        }
        ByteVector flipped = whole;
        // The first 16 bytes stay intact, and every seventh byte after them is XORed.
        for (size_t i = 16; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
        try {
            DecodePictureBitmap(format, flipped, {kBackground});
        } catch (const PictureDecodeError&) {
        }
        // The flag is set before the call, so the decode must throw before the sink receives any
        // row.
        std::atomic<bool> cancel{true};
        DecodeOptions options{kBackground};
        options.Cancel = &cancel;
        CheckingSink rows;
        EXPECT_THROW(DecodePicture(format, whole, options, rows), PictureDecodeError);
        EXPECT_EQ(rows.Rows, 0);
    }
}

// ---- EXIF orientation of JPEG files ------------------------------------------------------------------

ByteVector QuadrantsJpeg(const ByteVector& segment)
{
    // Builds 64x32 samples with the fixtures' quarter layout. Each Bgr is pushed as R, G, B
    // because the encoder is given JCS_RGB.
    ByteVector samples;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool right = x >= 32, bottom = y >= 16;
            const Bgr c = bottom ? (right ? kWhite : kBlue) : (right ? kLime : kRed);
            samples.insert(samples.end(), {c.R, c.G, c.B});
        }
    ByteVector jpeg = EncodeJpeg({64, 32, JCS_RGB, false, 95}, samples);
    // Offset 2 follows the two-byte start-of-image marker. An empty segment leaves the JPEG as
    // encoded.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());  // right after the start of image
    return jpeg;
}

TEST(JpegOrientation, ReadFromTheExifBlockAndApplied)
{
    // Every orientation from 1 to 8, in both byte orders, must come back unchanged in the size,
    // while width and height stay as stored.
    for (bool bigEndian : {false, true}) {
        for (uint16_t orientation = 1; orientation <= 8; ++orientation) {
            const ByteVector jpeg = QuadrantsJpeg(ExifJpegSegment(orientation, bigEndian));
            EXPECT_EQ(ReadPictureSize(PictureFormat::Jpeg, jpeg),
                      (PictureSize{64, 32, static_cast<uint8_t>(orientation)}))
                << orientation << (bigEndian ? " big-endian" : " little-endian");
        }
    }
    // Values outside 1..8, another type, or no EXIF block: as stored.
    for (const ByteVector& segment :
         {ExifJpegSegment(0, false), ExifJpegSegment(9, true), ExifJpegSegment(6, false, 4), ByteVector{}})
        EXPECT_EQ(ReadPictureSize(PictureFormat::Jpeg, QuadrantsJpeg(segment)).Orientation, 1);
    // Turned upright: 6 a quarter clockwise, 8 a quarter anticlockwise, 3 half a turn, 2 mirrored.
    const auto upright = [](uint16_t o) {
        // The EXIF segment is always written little-endian here, and the background is irrelevant
        // because a JPEG has no transparency.
        return DecodePictureBitmap(PictureFormat::Jpeg, QuadrantsJpeg(ExifJpegSegment(o, false)), {kBackground});
    };
    ExpectQuarters(upright(6), kBlue, kRed, kWhite, kLime);
    // Orientation 8 is a quarter turn anticlockwise: stored top-right lime goes to top-left, white
    // goes to top-right, red goes to bottom-left and blue goes to bottom-right.
    ExpectQuarters(upright(8), kLime, kWhite, kRed, kBlue);
    ExpectQuarters(upright(3), kWhite, kBlue, kLime, kRed);
    ExpectQuarters(upright(2), kLime, kRed, kWhite, kBlue);
    // A quarter turn makes the 64x32 picture 32 wide.
    EXPECT_EQ(upright(6).Width(), 32);
}

}  // namespace
}  // namespace imagesaver
