// Bad and hostile files: each fails with PictureDecodeError, and (in the
// AddressSanitizer build, which sees every allocation) none allocates much.
#include "decode/picture_decode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <string>

#include "testkit/picture_fixtures.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through __SANITIZE_ADDRESS__. Clang announces it only through
// __has_feature, which the next branch tests.
#define IMAGESAVER_SEES_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This branch is reached only where __has_feature exists. The test sits in its own #if because a
// compiler without that macro would reject the call inside the combined #elif expression.
#define IMAGESAVER_SEES_ALLOCATIONS 1
#endif
#endif

#ifdef IMAGESAVER_SEES_ALLOCATIONS
// This is declared here from the sanitizer runtime's interface. It registers callbacks that run on
// every malloc and free, and Sees() treats a nonzero result as the hooks being installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace imagesaver {
namespace {

using namespace fixtures;

// 16 << 20 is 16,777,216 bytes. The 18 MB of coefficients that ScanPassesJpeg describes would
// exceed it if the decoder held them whole.
constexpr size_t kBigAllocation = 16u << 20;

// The largest single allocation since Reset().
class AllocationWatch {
public:
    // This is called before each file, so that Largest() reports only the allocations made while
    // decoding that file.
    static void Reset() { largest_ = 0; }
    static size_t Largest() { return largest_; }
    // The hooks are installed once, on the first call, through the function-local static. Without
    // the sanitizer this returns false, and callers skip the size check.
    static bool Sees()
    {
#ifdef IMAGESAVER_SEES_ALLOCATIONS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }

private:
    // This raises largest_ to size without a lock. On a failed exchange, compare_exchange_weak
    // reloads seen, so the loop ends once the store succeeds or a value at least as large is
    // already there. For example, with seen at 100, a size of 300 stores 300, while a size of 50
    // leaves 100.
    static void OnMalloc(const volatile void*, size_t size)
    {
        size_t seen = largest_.load(std::memory_order_relaxed);
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
    }
    // Frees do not affect the peak, but the runtime takes the malloc and free hooks as a pair.
    static void OnFree(const volatile void*) {}
    // The counter is inline static so that the plain-function hooks reach one shared counter. It
    // is atomic because allocations may come from any thread.
    static inline std::atomic<size_t> largest_{0};
};

// One hostile case. Name labels the trace, and HeadersClaimingTooMuchFailWhenAskedTheirSize also
// selects cases by words in it.
struct Hostile {
    std::string Name;
    PictureFormat Format;
    ByteVector Bytes;
};

// These write big-endian fields, as PNG and JPEG store them. The caller keeps at + 1 (at + 3 for
// 32 bits) inside b.
void PutBe16(ByteVector& b, size_t at, uint32_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }
void PutBe32(ByteVector& b, size_t at, uint32_t v) { PutBe16(b, at, v >> 16), PutBe16(b, at + 2, v & 0xFFFF); }
// This writes little-endian, as GIF stores its sizes. Only the low 16 bits of v are kept, so 65535
// is the largest size a GIF can claim.
void PutLe16At(ByteVector& b, size_t at, uint32_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }

// b is taken by value and keeps at most size bytes. A size beyond the end leaves it whole.
ByteVector Cut(ByteVector b, size_t size)
{
    b.resize(std::min(size, b.size()));
    return b;
}

// A JPEG with the frame header claiming width x height.
ByteVector JpegClaiming(uint32_t width, uint32_t height, bool progressive)
{
    // It starts from a real 16 × 16 file, so everything except the claimed size stays valid.
    ByteVector jpeg = EncodeJpeg({16, 16, JCS_RGB, progressive}, PatternSamples(16, 16));
    // This finds the first baseline (C0) or progressive (C2) frame marker. After the marker, the
    // 2-byte length and the 1-byte precision come first, so height sits at +5 and width at +7.
    // Bounding i + 8 below the size keeps both 2-byte writes inside the file.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            PutBe16(jpeg, i + 5, height), PutBe16(jpeg, i + 7, width);
            break;
        }
    }
    return jpeg;
}

// Overwrites the IHDR size of a real 4 × 4 PNG. After the 8-byte signature, the 4-byte chunk
// length and the 4-byte type, width is at offset 16 and height at 20.
ByteVector PngClaiming(uint32_t width, uint32_t height, bool interlaced)
{
    PngLayout layout;
    layout.Width = 4, layout.Height = 4, layout.Interlaced = interlaced;
    // Four rows of 12 bytes each, all with the value 99.
    ByteVector png = EncodePng(layout, std::vector<ByteVector>(4, ByteVector(12, 99)));
    PutBe32(png, 16, width), PutBe32(png, 20, height);
    return png;
}

// Appends a PNG chunk: the big-endian data length, the type, the data, then the CRC-32 of type and
// data together. Type and data are gathered into one buffer first so the CRC can be taken over
// both at once.
void PutChunk(ByteVector& png, const char* type, const ByteVector& data)
{
    ByteVector chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const size_t at = png.size();
    png.resize(at + 4);
    PutBe32(png, at, static_cast<uint32_t>(data.size()));
    png.insert(png.end(), chunk.begin(), chunk.end());
    const uLong crc = crc32(0, chunk.data(), static_cast<uInt>(chunk.size()));
    png.resize(png.size() + 4);
    PutBe32(png, png.size() - 4, static_cast<uint32_t>(crc));
}

// A well-formed interlaced RGBA header, and enough (meaningless) image data to pass for the size.
ByteVector InterlacedPngClaiming(uint32_t width, uint32_t height)
{
    // The fixed 8-byte PNG signature.
    ByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ByteVector header(13, 0);
    PutBe32(header, 0, width), PutBe32(header, 4, height);
    header[8] = 8, header[9] = 6, header[12] = 1;  // 8 bits, RGBA, Adam7
    PutChunk(png, "IHDR", header);
    // The IDAT length is a thousandth of the raw RGBA size, computed in 64 bits so the product
    // cannot wrap. For 8200 × 8200 that is 8200 × 8200 × 4 / 1000 = 268,960 zero bytes.
    PutChunk(png, "IDAT", ByteVector(static_cast<size_t>(uint64_t{width} * height * 4 / 1000), 0));
    PutChunk(png, "IEND", {});
    return png;
}

// A progressive grey picture whose coefficients would take 18 MB, in 40 scans that each pass over
// the whole picture: the DC, every AC coefficient up to the 38th on its own, then the rest.
const ByteVector& ScanPassesJpeg()
{
    // Built once and kept, because HostileFiles runs in two tests and this encode is large.
    static const ByteVector jpeg = [] {
        // 3072 / 8 = 384 blocks a side, which gives 147,456 blocks of 64 two-byte coefficients:
        // 18,874,368 bytes.
        constexpr int kSide = 3072, kScans = 40;
        ByteVector grey(size_t{kSide} * kSide);
        // A diagonal ramp. (x + y) / 24 runs from 0 at the top left to 6142 / 24 = 255 at the
        // bottom right, so it never overflows a byte.
        for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>((i % kSide + i / kSide) / 24);
        // Each entry names one component (index 0), its spectral start and end, and two zero
        // approximation bits. This first entry is the DC-only scan, 0 to 0.
        std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}};
        // Scans 1 through 38 each carry the single AC coefficient k to k.
        for (int k = 1; k < kScans - 1; ++k) script.push_back({1, {0}, k, k, 0, 0});
        // The 40th scan takes coefficients 39 to 63.
        script.push_back({1, {0}, kScans - 1, 63, 0, 0});
        return EncodeJpeg({kSide, kSide, JCS_GRAYSCALE, true}, grey, script);
    }();
    return jpeg;
}

// The default layout, with only interlacing chosen.
GifLayout SmallGif(bool interlaced)
{
    GifLayout layout;
    layout.Interlaced = interlaced;
    return layout;
}

// Screen and first image claiming the given sizes (the image descriptor follows the 4-colour map).
ByteVector GifClaiming(uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH, bool interlaced)
{
    // Sixteen indexes of 1, one for each pixel of the 4 × 4 image that
    // TheFilesTheyAreMadeFromDecode decodes at width 4.
    ByteVector gif = EncodeGif(SmallGif(interlaced), ByteVector(16, 1));
    // The screen width and height follow the 6-byte GIF signature and version.
    PutLe16At(gif, 6, screenW), PutLe16At(gif, 8, screenH);
    // The 13 bytes of header and screen descriptor plus the 12-byte four-colour map put the image
    // separator at 25. The image width and height are 5 and 7 bytes past the separator.
    PutLe16At(gif, 25 + 5, imageW), PutLe16At(gif, 25 + 7, imageH);
    return gif;
}

// The default 64 pixel bytes cover a 4 × 4 24-bit image. Its rows of 12 bytes are already a
// multiple of 4, so the image needs 48.
ByteVector BmpClaiming(int32_t width, int32_t height, uint16_t bits = 24, uint32_t compression = 0,
                       ByteVector pixels = ByteVector(64, 7))
{
    return BmpFile(Dib(width, height, bits, compression), pixels);
}

// A 4 × 2 picture in 8-bit RLE (compression 1) with a two-colour palette, where data is the run
// stream. In the case {4,1,0,0,2,1,0,1}, a run of four 1s fills row 0, then 0,0 ends the line, two
// more 1s start row 1, and 0,1 ends the bitmap.
ByteVector Rle8(ByteVector data) { return BmpFile(Dib(4, 2, 8, 1, {}, {0xFF0000, 0x00FF00}), data); }

ByteVector IconWith(ByteVector image) { return IconFile({{4, 4, 24, std::move(image)}}); }

// An icon's DIB height counts the colour image and its mask together, so 8 means a 4 × 4 picture.
// That is 4 rows of 12 colour bytes, then 4 mask rows of 1-bit pixels, each padded to 4 bytes.
ByteVector ValidIcon()
{
    ByteVector dib = DibHeader(Dib(4, 8, 24));
    dib.resize(dib.size() + 4 * 12 + 4 * 4, 0x55);
    return IconWith(dib);
}

// Each generator, left at sane sizes, produces a file that decodes. The hostile failures below
// therefore come from the field each case changes.
TEST(PictureDecodeHostile, TheFilesTheyAreMadeFromDecode)
{
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Jpeg, JpegClaiming(16, 16, true), {}).Width(), 16);
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Png, PngClaiming(4, 4, true), {}).Width(), 4);
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Gif, GifClaiming(4, 4, 4, 4, true), {}).Width(), 4);
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Bmp, BmpClaiming(4, 4), {}).Width(), 4);
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Bmp, Rle8({4, 1, 0, 0, 2, 1, 0, 1}), {}).Width(), 4);
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Icon, ValidIcon(), {}).Width(), 4);
}

std::vector<Hostile> HostileFiles()
{
    // This JPEG is encoded directly rather than through JpegClaiming, so its cuts fall in a file
    // whose size was never rewritten.
    const ByteVector jpeg = EncodeJpeg({16, 16, JCS_RGB, false}, PatternSamples(16, 16));
    const ByteVector png = PngClaiming(4, 4, false);
    const ByteVector gif = EncodeGif(SmallGif(false), ByteVector(16, 1));
    const ByteVector bmp = BmpClaiming(4, 4);
    const ByteVector ico = ValidIcon();
    std::vector<Hostile> files;
    // Each of the five base files gives five cases: empty, and cut to 1, 10, 30 and lastCut bytes.
    // The loop copies each tuple, including its bytes.
    for (auto [name, format, bytes] : {std::tuple{"jpeg", PictureFormat::Jpeg, jpeg},
                                       {"png", PictureFormat::Png, png},
                                       {"gif", PictureFormat::Gif, gif},
                                       {"bmp", PictureFormat::Bmp, bmp},
                                       {"ico", PictureFormat::Icon, ico}}) {
        files.push_back({std::string(name) + " empty", format, {}});
        // JPEG cut inside its compressed data decodes (grey below the cut): cut only its headers.
        const size_t lastCut = format == PictureFormat::Jpeg ? 200 : bytes.size() / 2;
        for (size_t cut : {size_t{1}, size_t{10}, size_t{30}, lastCut}) {
            files.push_back({std::string(name) + " cut at " + std::to_string(cut), format, Cut(bytes, cut)});
        }
    }
    // These cases are in three groups. First come oversized, zero or inconsistent header fields.
    // Then come broken RLE streams for the 4 × 2 Rle8 picture: runs longer than a 4-pixel row,
    // line ends past row 1, a delta 5 rows down, and no 0,1 end mark. Last come small files whose
    // declared output is far larger than their data. In a BMP, offset 10 holds the pixel offset
    // and offset 14 the DIB header size. In an icon, the first directory entry starts at 6, with
    // its image size at +8 and its offset at +12.
    const std::vector<Hostile> more = {
        {"jpeg too wide", PictureFormat::Jpeg, JpegClaiming(30000, 16, false)},
        {"jpeg too many pixels", PictureFormat::Jpeg, JpegClaiming(20000, 20000, false)},
        {"jpeg zero height", PictureFormat::Jpeg, JpegClaiming(16, 0, false)},
        {"jpeg progressive, huge, almost no data", PictureFormat::Jpeg, JpegClaiming(20000, 12000, true)},
        {"png too wide", PictureFormat::Png, PngClaiming(30000, 4, false)},
        {"png too many pixels", PictureFormat::Png, PngClaiming(20000, 20000, false)},
        {"png zero width", PictureFormat::Png, PngClaiming(0, 4, false)},
        {"png interlaced, huge, almost no data", PictureFormat::Png, PngClaiming(20000, 12000, true)},
        {"gif screen too large", PictureFormat::Gif, GifClaiming(65535, 65535, 4, 4, false)},
        {"gif image too large", PictureFormat::Gif, GifClaiming(4, 4, 65535, 65535, false)},
        {"gif zero-sized image", PictureFormat::Gif, GifClaiming(4, 4, 0, 4, false)},
        {"gif interlaced, huge, almost no data", PictureFormat::Gif, GifClaiming(20000, 12000, 20000, 12000, true)},
        {"bmp too wide", PictureFormat::Bmp, BmpClaiming(30000, 1)},
        {"bmp too many pixels", PictureFormat::Bmp, BmpClaiming(20000, -20000)},
        {"bmp zero width", PictureFormat::Bmp, BmpClaiming(0, 4)},
        {"bmp zero height", PictureFormat::Bmp, BmpClaiming(4, 0)},
        {"bmp large, pixels missing", PictureFormat::Bmp, BmpClaiming(10000, 10000)},
        {"bmp unknown depth", PictureFormat::Bmp, BmpClaiming(4, 4, 7)},
        {"bmp embedded jpeg", PictureFormat::Bmp, BmpClaiming(4, 4, 24, 4)},
        {"bmp rle on 24 bits", PictureFormat::Bmp, BmpClaiming(4, 4, 24, 1)},
        {"bmp pixel offset past the end", PictureFormat::Bmp,
         [&] {
             ByteVector b = bmp;
             SetLe32(b, 10, 0xFFFFFFF0);
             return b;
         }()},
        {"bmp pixel offset inside the header", PictureFormat::Bmp,
         [&] {
             ByteVector b = bmp;
             SetLe32(b, 10, 20);
             return b;
         }()},
        {"bmp odd header size", PictureFormat::Bmp,
         [&] {
             ByteVector b = bmp;
             SetLe32(b, 14, 41);
             return b;
         }()},
        {"rle run past the row", PictureFormat::Bmp, Rle8({5, 1, 0, 1})},
        {"rle absolute run past the row", PictureFormat::Bmp, Rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1})},
        {"rle past the last row", PictureFormat::Bmp, Rle8({0, 0, 0, 0, 1, 1, 0, 1})},
        {"rle delta past the bitmap", PictureFormat::Bmp, Rle8({0, 2, 1, 5, 0, 1})},
        {"rle without its end mark", PictureFormat::Bmp, Rle8({4, 1, 0, 0, 4, 1})},
        {"rle absolute run cut off", PictureFormat::Bmp, Rle8({0, 4, 1, 1})},
        {"rle huge, no data", PictureFormat::Bmp, BmpClaiming(20000, 12000, 8, 1, {})},
        // Valid files whose output their few bytes cannot justify.
        {"rle4 huge, only its end mark", PictureFormat::Bmp, BmpClaiming(20000, 12500, 4, 2, {0, 1})},
        {"gif screen far larger than its image", PictureFormat::Gif, GifClaiming(20000, 12500, 4, 4, false)},
        {"png interlaced, more than the passes may hold", PictureFormat::Png, InterlacedPngClaiming(8200, 8200)},
        {"jpeg with hundreds of scans", PictureFormat::Jpeg, ManyScansJpeg()},
        {"jpeg large, with dozens of scans over the whole picture", PictureFormat::Jpeg, ScanPassesJpeg()},
        {"ico no entries", PictureFormat::Icon, IconFile({})},
        {"ico image past the end", PictureFormat::Icon,
         [&] {
             ByteVector b = ico;
             SetLe32(b, 6 + 12, 0xFFFFFF00);
             return b;
         }()},
        {"ico image size wrapping", PictureFormat::Icon,
         [&] {
             ByteVector b = ico;
             SetLe32(b, 6 + 8, 0xFFFFFFFF);
             return b;
         }()},
        {"ico directory cut", PictureFormat::Icon, Cut(ico, 12)},
        {"ico image too large", PictureFormat::Icon, IconWith(DibHeader(Dib(30000, 8, 24)))},
        {"ico png image too large", PictureFormat::Icon, IconWith(PngClaiming(20000, 20000, false))},
        {"ico zero height", PictureFormat::Icon, IconWith(DibHeader(Dib(4, 1, 24)))},
    };
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

// Records the announced size and fails the test if a row beyond it arrives. The fatal ASSERT in
// Row only returns from Row.
class CountingSink final : public RowSink {
public:
    void Begin(int32_t width, int32_t height) override { Width = width, Height = height; }
    void Row(int32_t y, const uint8_t*) override { ASSERT_LT(y, Height); }
    int32_t Width = 0, Height = 0;
};

TEST(PictureDecodeHostile, FailsCleanlyWithoutBigAllocations)
{
    // Sees() is asked once, outside the loop, so installing the hooks is never counted against a
    // file.
    const bool watching = AllocationWatch::Sees();
    for (const Hostile& file : HostileFiles()) {
        SCOPED_TRACE(file.Name);
        // All files were built before the loop, so only the allocations made by the decode itself
        // are measured.
        AllocationWatch::Reset();
        CountingSink sink;
        // Every hostile file must end in PictureDecodeError, never in a return or another
        // exception type.
        EXPECT_THROW(DecodePicture(file.Format, file.Bytes, {}, sink), PictureDecodeError);
        // Without the sanitizer hooks, only the throw is checked.
        if (watching) {
            EXPECT_LT(AllocationWatch::Largest(), kBigAllocation);
        }
    }
}

TEST(PictureDecodeHostile, HeadersClaimingTooMuchFailWhenAskedTheirSize)
{
    for (const Hostile& file : HostileFiles()) {
        // Only cases named with "too" or "zero" make claims that the header alone can reject. The
        // rest may need their data read before they fail.
        if (file.Name.find("too") == std::string::npos && file.Name.find("zero") == std::string::npos) continue;
        SCOPED_TRACE(file.Name);
        EXPECT_THROW(ReadPictureSize(file.Format, file.Bytes), PictureDecodeError);
    }
}

}  // namespace
}  // namespace imagesaver
