#include <cstring>
#include <array>
#include <new>
#include <vector>

#include "decode/formats.h"
#include "graphics/orientation.h"

namespace imagesaver {

namespace decode {

void Fail(const char* format, const std::string& reason)
{
    throw PictureDecodeError(std::string(format) + ": " + reason);
}

void CheckPictureSize(const char* format, int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0) Fail(format, "empty picture");
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        Fail(format, "picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
}

void CheckCancel(const DecodeOptions& options)
{
    if (options.Cancel && options.Cancel->load(std::memory_order_relaxed)) throw PictureDecodeError("cancelled");
}

static void Need(const char* format, Bytes bytes, size_t offset, size_t size)
{
    if (offset > bytes.size() || bytes.size() - offset < size) Fail(format, "truncated");
}

uint16_t Le16(const char* format, Bytes bytes, size_t offset)
{
    Need(format, bytes, offset, 2);
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint32_t Le32(const char* format, Bytes bytes, size_t offset)
{
    Need(format, bytes, offset, 4);
    return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 | uint32_t{bytes[offset + 2]} << 16 |
           uint32_t{bytes[offset + 3]} << 24;
}

uint32_t Be32(const char* format, Bytes bytes, size_t offset)
{
    Need(format, bytes, offset, 4);
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
           uint32_t{bytes[offset + 3]};
}

}  // namespace decode

namespace {

struct FormatFacts {
    PictureFormat Format;
    const char* Name;
    std::array<std::string_view, 4> Extensions;  // upper-case, with the dot; unused ones empty
};

constexpr FormatFacts kFormats[] = {
    {PictureFormat::Jpeg, "JPEG", {".JPG", ".JPEG", ".JPE", ".JFIF"}},
    {PictureFormat::Gif, "GIF", {".GIF"}},
    {PictureFormat::Bmp, "BMP", {".BMP", ".DIB"}},
    {PictureFormat::Icon, "ICO", {".ICO"}},
    {PictureFormat::Png, "PNG", {".PNG"}},
    {PictureFormat::Webp, "WebP", {".WEBP"}},
    {PictureFormat::Heif, "HEIF", {".HEIC", ".HEIF", ".AVIF"}},
};

bool StartsWith(std::span<const uint8_t> bytes, size_t at, std::string_view text)
{
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

}  // namespace

std::optional<PictureFormat> FormatForExtension(std::string_view upperExtension)
{
    for (const FormatFacts& facts : kFormats)
        for (std::string_view extension : facts.Extensions)
            if (!extension.empty() && upperExtension == extension) return facts.Format;
    return std::nullopt;
}

std::optional<PictureFormat> FormatForSignature(std::span<const uint8_t> bytes)
{
    using namespace std::string_view_literals;
    if (StartsWith(bytes, 0, "\xFF\xD8\xFF"sv)) return PictureFormat::Jpeg;
    if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n"sv)) return PictureFormat::Png;
    if (StartsWith(bytes, 0, "GIF87a"sv) || StartsWith(bytes, 0, "GIF89a"sv)) return PictureFormat::Gif;
    if (StartsWith(bytes, 0, "BM"sv) && bytes.size() >= 18) return PictureFormat::Bmp;
    if (StartsWith(bytes, 0, "RIFF"sv) && StartsWith(bytes, 8, "WEBP"sv)) return PictureFormat::Webp;
    if (StartsWith(bytes, 4, "ftyp"sv) && decode::IsHeif(bytes)) return PictureFormat::Heif;
    if (StartsWith(bytes, 0, "\0\0\1\0"sv) && bytes.size() >= 6 && (bytes[4] | bytes[5]) != 0) return PictureFormat::Icon;
    return std::nullopt;
}

std::optional<PictureFormat> ChoosePictureFormat(std::string_view upperExtension, std::span<const uint8_t> bytes)
{
    if (const std::optional<PictureFormat> format = FormatForSignature(bytes)) return format;
    return FormatForExtension(upperExtension);
}

const char* FormatName(PictureFormat format)
{
    for (const FormatFacts& facts : kFormats)
        if (facts.Format == format) return facts.Name;
    return "?";
}

PictureSize ReadPictureSize(PictureFormat format, std::span<const uint8_t> bytes)
{
    try {
        switch (format) {
            case PictureFormat::Jpeg:
                return decode::JpegSize(bytes);
            case PictureFormat::Gif:
                return decode::GifSize(bytes);
            case PictureFormat::Bmp:
                return decode::BmpSize(bytes);
            case PictureFormat::Icon:
                return decode::IconSize(bytes);
            case PictureFormat::Png:
                return decode::PngSize(bytes);
            case PictureFormat::Webp:
                return decode::WebpSize(bytes);
            case PictureFormat::Heif:
                return decode::HeifSize(bytes);
        }
    } catch (const std::bad_alloc&) {
        throw PictureDecodeError("out of memory reading a picture header");
    }
    throw PictureDecodeError("unknown picture format");
}

namespace {

// Looks at the cancel flag before every row it passes on.
class CancellableSink final : public RowSink {
public:
    CancellableSink(const DecodeOptions& options, RowSink& sink) : options_(options), sink_(sink) {}
    void Begin(int32_t width, int32_t height) override
    {
        decode::CheckCancel(options_);
        sink_.Begin(width, height);
    }
    void Row(int32_t y, const uint8_t* bgr) override
    {
        decode::CheckCancel(options_);
        sink_.Row(y, bgr);
    }

private:
    const DecodeOptions& options_;
    RowSink& sink_;
};

}  // namespace

void DecodePicture(PictureFormat format, std::span<const uint8_t> bytes, const DecodeOptions& options, RowSink& rows)
{
    CancellableSink cancellable(options, rows);
    RowSink& sink = options.Cancel ? static_cast<RowSink&>(cancellable) : rows;
    try {
        switch (format) {
            case PictureFormat::Jpeg:
                return decode::DecodeJpeg(bytes, options, sink);
            case PictureFormat::Gif:
                return decode::DecodeGif(bytes, options, sink);
            case PictureFormat::Bmp:
                return decode::DecodeBmp(bytes, options, sink);
            case PictureFormat::Icon:
                return decode::DecodeIcon(bytes, options, sink);
            case PictureFormat::Png:
                return decode::DecodePng(bytes, options, sink);
            case PictureFormat::Webp:
                return decode::DecodeWebp(bytes, options, sink);
            case PictureFormat::Heif:
                return decode::DecodeHeif(bytes, options, sink);
        }
    } catch (const std::bad_alloc&) {
        throw PictureDecodeError("out of memory decoding a picture");
    }
    throw PictureDecodeError("unknown picture format");
}

namespace {

class BitmapSink final : public RowSink {
public:
    explicit BitmapSink(Bitmap24& bitmap) : bitmap_(bitmap) {}
    void Begin(int32_t width, int32_t height) override { bitmap_.Resize(width, height); }
    void Row(int32_t y, const uint8_t* bgr) override
    {
        std::memcpy(bitmap_.Row(y), bgr, static_cast<size_t>(bitmap_.Width()) * 3);
    }

private:
    Bitmap24& bitmap_;
};

}  // namespace

Bitmap24 DecodePictureBitmap(PictureFormat format, std::span<const uint8_t> bytes, const DecodeOptions& options)
{
    const uint8_t orientation = ReadPictureSize(format, bytes).Orientation;
    Bitmap24 bitmap;
    BitmapSink sink(bitmap);
    DecodePicture(format, bytes, options, sink);
    return Upright(std::move(bitmap), orientation);
}

}  // namespace imagesaver
