/*
 * Holds the helpers every decoder shares and the table that dispatches by format. The helpers
 * throw PictureDecodeError prefixed with the format name, enforce the picture size limits, poll
 * the cancel flag, and read little- or big-endian integers after a bounds check. A format is
 * picked by its leading bytes first and its extension second, and kDecoders maps that format to
 * its size reader and its decoder. ReadPictureSize and DecodePicture turn std::bad_alloc into
 * PictureDecodeError. DecodePictureBitmap reads the orientation, decodes into a Bitmap24, then
 * turns the bitmap upright.
 */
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
    // The product is reached only once both sides are within kMaxPictureSide.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        Fail(format, "picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
}

void CheckCancel(const DecodeOptions& options)
{
    // The load is relaxed and is seen only where decoders call this; the error text carries no
    // format prefix.
    if (options.Cancel && options.Cancel->load(std::memory_order_relaxed)) throw PictureDecodeError("cancelled");
}

static void Need(const char* format, Bytes bytes, size_t offset, size_t size)
{
    // Compares remaining length instead of adding offset + size, so nothing wraps: with 10 bytes,
    // offset 8 and size 4, 2 < 4 fails.
    if (offset > bytes.size() || bytes.size() - offset < size) Fail(format, "truncated");
}

uint16_t Le16(const char* format, Bytes bytes, size_t offset)
{
    Need(format, bytes, offset, 2);
    // Least significant byte first: 0x34 then 0x12 gives 0x1234.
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
    // Most significant byte first, the reverse of Le32.
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
           uint32_t{bytes[offset + 3]};
}

}  // namespace decode

namespace {

using namespace std::string_view_literals;

bool StartsWith(std::span<const uint8_t> bytes, size_t at, std::string_view text)
{
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

bool IsJpeg(decode::Bytes b) { return StartsWith(b, 0, "\xFF\xD8\xFF"sv); }
bool IsPng(decode::Bytes b) { return StartsWith(b, 0, "\x89PNG\r\n\x1A\n"sv); }
bool IsGif(decode::Bytes b) { return StartsWith(b, 0, "GIF87a"sv) || StartsWith(b, 0, "GIF89a"sv); }
// Besides its two leading letters, a BMP must be at least 18 bytes long.
bool IsBmp(decode::Bytes b) { return StartsWith(b, 0, "BM"sv) && b.size() >= 18; }
bool IsWebp(decode::Bytes b) { return StartsWith(b, 0, "RIFF"sv) && StartsWith(b, 8, "WEBP"sv); }
// The cheap check for ftyp at offset 4 runs before the library's probe.
bool IsHeifFile(decode::Bytes b) { return StartsWith(b, 4, "ftyp"sv) && decode::IsHeif(b); }
// Matches only directory type 1 with a nonzero count; a type 2 file, which LargestImage also
// accepts, reaches the icon decoder only by its extension.
bool IsIcon(decode::Bytes b) { return StartsWith(b, 0, "\0\0\1\0"sv) && b.size() >= 6 && (b[4] | b[5]) != 0; }

// Every format the show decodes: its name, the extensions that name it, the
// test of its first bytes, and its readers. The signatures are tried in this
// order: a HEIF file's first box may be 256 bytes long, which reads like an
// icon's header, so the icon comes last.
struct Decoder {
    PictureFormat Format;
    const char* Name;
    std::array<std::string_view, 4> Extensions;  // upper-case, with the dot; unused ones empty
    bool (*Signature)(decode::Bytes);
    PictureSize (*Size)(decode::Bytes);
    void (*Decode)(decode::Bytes, const DecodeOptions&, RowSink&);
};

// Entries with fewer than four extensions leave the rest as empty views, which FormatForExtension
// skips.
constexpr Decoder kDecoders[] = {
    {PictureFormat::Jpeg, "JPEG", {".JPG", ".JPEG", ".JPE", ".JFIF"}, IsJpeg, decode::JpegSize, decode::DecodeJpeg},
    {PictureFormat::Png, "PNG", {".PNG"}, IsPng, decode::PngSize, decode::DecodePng},
    {PictureFormat::Gif, "GIF", {".GIF"}, IsGif, decode::GifSize, decode::DecodeGif},
    {PictureFormat::Bmp, "BMP", {".BMP", ".DIB"}, IsBmp, decode::BmpSize, decode::DecodeBmp},
    {PictureFormat::Webp, "WebP", {".WEBP"}, IsWebp, decode::WebpSize, decode::DecodeWebp},
    {PictureFormat::Heif, "HEIF", {".HEIC", ".HEIF", ".AVIF"}, IsHeifFile, decode::HeifSize, decode::DecodeHeif},
    {PictureFormat::Icon, "ICO", {".ICO"}, IsIcon, decode::IconSize, decode::DecodeIcon},
};

const Decoder* DecoderFor(PictureFormat format)
{
    for (const Decoder& decoder : kDecoders)
        if (decoder.Format == format) return &decoder;
    // A format with no entry in kDecoders gives nullptr, and callers turn that into "unknown
    // picture format" or "?".
    return nullptr;
}

}  // namespace

// The caller must upper-case the extension and keep its dot, as in ".JPG".
std::optional<PictureFormat> FormatForExtension(std::string_view upperExtension)
{
    for (const Decoder& decoder : kDecoders)
        for (std::string_view extension : decoder.Extensions)
            if (!extension.empty() && upperExtension == extension) return decoder.Format;
    return std::nullopt;
}

std::optional<PictureFormat> FormatForSignature(std::span<const uint8_t> bytes)
{
    for (const Decoder& decoder : kDecoders)
        if (decoder.Signature(bytes)) return decoder.Format;
    return std::nullopt;
}

std::optional<PictureFormat> ChoosePictureFormat(std::string_view upperExtension, std::span<const uint8_t> bytes)
{
    // The content wins: a file named .PNG whose bytes start like a JPEG is decoded as JPEG.
    if (const std::optional<PictureFormat> format = FormatForSignature(bytes)) return format;
    return FormatForExtension(upperExtension);
}

const char* FormatName(PictureFormat format)
{
    const Decoder* decoder = DecoderFor(format);
    return decoder ? decoder->Name : "?";
}

PictureSize ReadPictureSize(PictureFormat format, std::span<const uint8_t> bytes)
{
    const Decoder* decoder = DecoderFor(format);
    if (!decoder) throw PictureDecodeError("unknown picture format");
    // Only std::bad_alloc is converted here; PictureDecodeError raised by Fail passes through
    // unchanged.
    try {
        return decoder->Size(bytes);
    } catch (const std::bad_alloc&) {
        throw PictureDecodeError("out of memory reading a picture header");
    }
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
    // The cancel wrapper is used only when a flag is given, and it adds a check before Begin and
    // before every row.
    RowSink& sink = options.Cancel ? static_cast<RowSink&>(cancellable) : rows;
    const Decoder* decoder = DecoderFor(format);
    if (!decoder) throw PictureDecodeError("unknown picture format");
    try {
        decoder->Decode(bytes, options, sink);
    } catch (const std::bad_alloc&) {
        throw PictureDecodeError("out of memory decoding a picture");
    }
}

namespace {

class BitmapSink final : public RowSink {
public:
    explicit BitmapSink(Bitmap24& bitmap) : bitmap_(bitmap) {}
    // Begin sizes the bitmap, and each Row then copies exactly Width() * 3 bytes, so every row the
    // decoder passes must span the width given to Begin.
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
    // The bytes are parsed once for their size reader, only to get the orientation, and then a
    // second time by the decode.
    const uint8_t orientation = ReadPictureSize(format, bytes).Orientation;
    Bitmap24 bitmap;
    BitmapSink sink(bitmap);
    DecodePicture(format, bytes, options, sink);
    // Upright turns the decoded bitmap according to that orientation value.
    return Upright(std::move(bitmap), orientation);
}

}  // namespace imagesaver
