// PNG through libpng. Library errors longjmp back to Guarded(), which runs one
// library call at a time in a frame holding no C++ object, and become
// PictureDecodeError there.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "decode/formats.h"

namespace imagesaver::decode {
namespace {

constexpr const char* kFormat = "PNG";
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Source {
    Bytes Data;
    size_t Position = 0;
    char Message[200] = {};
};

extern "C" void PngOnError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->Message, sizeof source->Message, "%s", message);
    png_longjmp(png, 1);
}

extern "C" void PngOnWarning(png_structp, png_const_charp) {}

extern "C" void PngOnRead(png_structp png, png_bytep out, size_t size)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->Data.size() - source->Position < size) png_error(png, "truncated");
    if (size > 0) std::memcpy(out, source->Data.data() + source->Position, size);
    source->Position += size;
}

class Reader {
public:
    explicit Reader(Bytes bytes)
    {
        source_.Data = bytes;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, PngOnError, PngOnWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ == nullptr || info_ == nullptr) Fail(kFormat, "cannot start the decoder");
        png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
        png_set_chunk_cache_max(png_, 128);
        png_set_chunk_malloc_max(png_, 8u << 20);
        png_set_read_fn(png_, &source_, PngOnRead);
    }
    ~Reader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    png_structp Png() { return png_; }
    png_infop Info() { return info_; }

    // Runs one library call; a library error becomes PictureDecodeError.
    template <typename Call>
    void Run(Call call)
    {
        if (!Guarded(call)) Fail(kFormat, source_.Message);
    }

private:
    // No C++ object with a destructor lives in this frame or in `call`'s.
    template <typename Call>
    bool Guarded(Call call)
    {
        if (setjmp(png_jmpbuf(png_)) != 0) return false;
        call(png_, info_);
        return true;
    }

    Source source_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Expands every colour type and depth to 8-bit B,G,R or B,G,R,A; returns the channel count.
int SetTransforms(Reader& reader, bool interlaced)
{
    png_structp png = reader.Png();
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (interlaced) png_set_interlace_handling(png);
    reader.Run([](png_structp p, png_infop i) { png_read_update_info(p, i); });
    const int channels = png_get_channels(png, reader.Info());
    if (channels != 3 && channels != 4) Fail(kFormat, "unexpected channel count");
    return channels;
}

void EmitRow(RowSink& sink, int32_t y, const uint8_t* pixels, int channels, std::vector<uint8_t>& bgr, Bgr bg)
{
    if (channels == 3) return sink.Row(y, pixels);
    const size_t width = bgr.size() / 3;
    for (size_t x = 0; x < width; ++x, pixels += 4) {
        const uint8_t a = pixels[3];
        bgr[x * 3] = Blend(pixels[0], a, bg.B);
        bgr[x * 3 + 1] = Blend(pixels[1], a, bg.G);
        bgr[x * 3 + 2] = Blend(pixels[2], a, bg.R);
    }
    sink.Row(y, bgr.data());
}

// The compressed bytes of all IDAT chunks present.
uint64_t ImageDataSize(Bytes bytes)
{
    uint64_t total = 0;
    for (size_t at = 8; bytes.size() - at >= 8;) {
        const uint64_t length = Be32(kFormat, bytes, at), type = Be32(kFormat, bytes, at + 4);
        if (type == 0x49444154u) total += std::min<uint64_t>(length, bytes.size() - at - 8);
        if (length + 12 > bytes.size() - at) break;
        at += static_cast<size_t>(length) + 12;
    }
    return total;
}

// Deflate expands at most 1032 to 1: a file whose image data cannot fill the picture it claims is cut
// short or corrupt, and fails before anything is allocated for the picture.
// The most an interlaced picture may take while its passes arrive: 64 megapixels with alpha.
constexpr size_t kMaxInterlacedBytes = size_t{256} << 20;

void CheckImageDataSize(Bytes bytes, uint32_t width, uint32_t height)
{
    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    if (bytes.size() < 26) Fail(kFormat, "truncated");
    const int depth = bytes[24], colourType = bytes[25];
    const int channels = colourType < 7 ? kChannels[colourType] : 0;
    if (channels == 0) Fail(kFormat, "bad colour type");
    const uint64_t raw = (uint64_t{width} * static_cast<uint64_t>(channels * depth) + 7) / 8 * height;
    if (ImageDataSize(bytes) * 1032 + 4096 < raw) Fail(kFormat, "image data too short for the picture");
}

}  // namespace

PictureSize PngSize(Bytes bytes)
{
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) Fail(kFormat, "no PNG signature");
    if (Be32(kFormat, bytes, 12) != 0x49484452u) Fail(kFormat, "no IHDR chunk first");
    const uint32_t width = Be32(kFormat, bytes, 16), height = Be32(kFormat, bytes, 20);
    CheckPictureSize(kFormat, width, height);
    return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void DecodePng(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    const PictureSize claimed = PngSize(bytes);
    CheckImageDataSize(bytes, static_cast<uint32_t>(claimed.Width), static_cast<uint32_t>(claimed.Height));
    Reader reader(bytes);
    reader.Run([](png_structp p, png_infop i) { png_read_info(p, i); });
    const uint32_t width = png_get_image_width(reader.Png(), reader.Info());
    const uint32_t height = png_get_image_height(reader.Png(), reader.Info());
    CheckPictureSize(kFormat, width, height);
    const bool interlaced = png_get_interlace_type(reader.Png(), reader.Info()) != PNG_INTERLACE_NONE;
    const int channels = SetTransforms(reader, interlaced);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    if (png_get_rowbytes(reader.Png(), reader.Info()) != rowBytes) Fail(kFormat, "unexpected row size");

    std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3);
    sink.Begin(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (interlaced) {
        // The passes fill the whole picture before any row is complete; each pass reads every row.
        // The whole picture is held, so its size is bounded (a photo is never stored interlaced).
        if (rowBytes * height > kMaxInterlacedBytes) Fail(kFormat, "interlaced picture too large");
        std::vector<uint8_t> image(rowBytes * height);
        std::vector<png_bytep> rows(height);
        for (uint32_t y = 0; y < height; ++y) rows[y] = image.data() + rowBytes * y;
        for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
            for (uint32_t y = 0; y < height; ++y) {
                CheckCancel(options);
                png_bytep pixels = rows[y];
                reader.Run([pixels](png_structp p, png_infop) { png_read_row(p, pixels, nullptr); });
            }
        }
        for (uint32_t y = 0; y < height; ++y)
            EmitRow(sink, static_cast<int32_t>(y), rows[y], channels, bgr, options.Background);
        return;
    }
    std::vector<uint8_t> row(rowBytes);
    for (uint32_t y = 0; y < height; ++y) {
        png_bytep pixels = row.data();
        reader.Run([pixels](png_structp p, png_infop) { png_read_row(p, pixels, nullptr); });
        EmitRow(sink, static_cast<int32_t>(y), pixels, channels, bgr, options.Background);
    }
}

}  // namespace imagesaver::decode
