// Decoding of the show's picture files: JPEG, GIF, BMP, ICO, PNG, WebP, HEIC
// and AVIF, all to 24-bit rows (B, G, R), top row first.
//
// The format is chosen by the file's content: a file whose first bytes are a
// known format's signature is read as that format whatever its name says; the
// extension decides only for a file without a signature we know
// (ChoosePictureFormat).
//
// A picture is delivered as it is stored. Where the file says the stored
// picture must be turned or mirrored to stand upright (a JPEG's or a WebP's
// EXIF orientation), PictureSize::Orientation says how, and
// DecodePictureBitmap turns it upright (graphics/orientation.h). HEIC and AVIF
// come upright: libheif applies the container's rotation and mirror.
//
// A decode can be cancelled from another thread (DecodeOptions::Cancel): the
// decoders look at the flag before each row they deliver and between the
// passes of pictures they hold whole (progressive JPEG scans, interlaced PNG
// and GIF rows), and fail with PictureDecodeError when it is set.
//
// Every decoder treats its input as hostile: each offset and size is checked
// against the buffer, and a header claiming more than kMaxPictureSide on a side
// or kMaxPicturePixels in all fails before anything is allocated for it. Any
// failure (truncated, corrupt, zero-sized, too large, unsupported variant,
// out of memory) throws PictureDecodeError; nothing ends the process.
//
// Per format:
// - JPEG (libjpeg-turbo): baseline and progressive; grey, YCbCr, RGB, CMYK and
//   YCCK (Adobe-inverted CMYK recognised by its APP14 marker). Rows stream to
//   the sink as they are decoded, optionally DCT-scaled by 1/2, 1/4 or 1/8.
//   A file cut off inside the compressed data still decodes: the library
//   fills the missing part, so the rows below the cut come out grey. A file
//   cut off inside its headers fails. Progressive files with more than 1000
//   scans or needing more than 1 GiB of coefficients fail.
// - GIF (giflib): the first image only, interlaced or not, local or global
//   colour map; the transparent index of its graphics control extension and
//   the logical screen outside the image take DecodeOptions::Background.
//   Indexes beyond the colour map are black. A truncated image fails.
// - BMP: file header with a core (12), info (40, 52, 56) or V4/V5 (108, 124)
//   header; 1, 4 and 8 bits with a palette (indexes beyond it are black),
//   16 bits (5-5-5 or bit fields), 24 bits, 32 bits (the fourth byte ignored,
//   or bit fields), RLE8 and RLE4; bottom-up or top-down. RLE data that runs
//   past a row or the bitmap, or ends without its end-of-bitmap mark, fails.
// - ICO: the image with most pixels (then most bits) of the directory, a DIB
//   (XOR and AND masks, or 32 bits with alpha) or a PNG, flattened onto the
//   background.
// - PNG (libpng): every colour type and bit depth, interlaced or not;
//   transparency composited onto the background as
//   (c * a + bg * (255 - a) + 127) / 255; 16-bit samples are rounded to 8.
// - WebP (libwebp): lossy and lossless, alpha composited as PNG's is; an
//   animation's first frame on its canvas. A picture decoded smaller is scaled
//   by the library as it decodes (DecodeOptions::MinWidth), so the full-size
//   picture is never held; the data is fed in chunks, between which a cancel
//   is seen.
// - HEIC and AVIF (libheif with libde265 and dav1d): the primary image, upright,
//   alpha composited; decoded whole, so only the size limits bound it; more
//   than 8 bits a sample are rounded to 8.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "graphics/bitmap.h"

namespace imagesaver {

enum class PictureFormat { Jpeg, Gif, Bmp, Icon, Png, Webp, Heif };

// The format a file extension names (from the last dot on, already upper-cased): ".JPG" ".JPEG" ".JPE"
// ".JFIF" -> Jpeg, ".GIF" -> Gif, ".BMP" ".DIB" -> Bmp, ".ICO" -> Icon, ".PNG" -> Png, ".WEBP" -> Webp,
// ".HEIC" ".HEIF" ".AVIF" -> Heif. Anything else: nullopt.
std::optional<PictureFormat> FormatForExtension(std::string_view upperExtension);

// The format whose signature the bytes begin with; nullopt when none is recognised.
std::optional<PictureFormat> FormatForSignature(std::span<const uint8_t> bytes);

// The format to read a file as: its signature's, or else its extension's.
std::optional<PictureFormat> ChoosePictureFormat(std::string_view upperExtension, std::span<const uint8_t> bytes);

// "JPEG", "GIF", "BMP", "ICO", "PNG", "WebP", "HEIF".
const char* FormatName(PictureFormat format);

class PictureDecodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

inline constexpr int32_t kMaxPictureSide = 20000;
inline constexpr int64_t kMaxPicturePixels = 250'000'000;

struct DecodeOptions {
    // Transparent pixels (GIF transparency, icon mask, PNG and icon alpha) are blended onto it.
    Bgr Background;
    // The size the picture will be shrunk to (0 = full size), as stored (before any turn upright).
    // JPEG decodes at the smallest DCT scale (1/1, 1/2, 1/4, 1/8) whose result is still at least
    // MinWidth x MinHeight; WebP decodes at exactly that size when both are below its own. Other
    // formats decode at full size.
    int32_t MinWidth = 0, MinHeight = 0;
    // Set (by any thread) to have the decode fail soon; none: it runs to its end.
    const std::atomic<bool>* Cancel = nullptr;
};

// Receives a decoded picture row by row, top row first, each row exactly once, in order.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void Begin(int32_t width, int32_t height) = 0;  // the size of the decoded (possibly DCT-scaled) picture
    virtual void Row(int32_t y, const uint8_t* bgr) = 0;    // width * 3 bytes
};

// The size a picture's header claims (full size, before any scaling, as stored), and how the stored
// picture turns upright (EXIF orientation 1..8, 1 = as stored); throws PictureDecodeError.
struct PictureSize {
    int32_t Width, Height;
    uint8_t Orientation = 1;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
PictureSize ReadPictureSize(PictureFormat format, std::span<const uint8_t> bytes);

// Decodes `bytes` and hands the rows to `sink`; throws PictureDecodeError on any failure. The sink may
// have received some rows before a failure.
void DecodePicture(PictureFormat format, std::span<const uint8_t> bytes, const DecodeOptions& options, RowSink& sink);

// Convenience: the whole picture as a bitmap, turned upright.
Bitmap24 DecodePictureBitmap(PictureFormat format, std::span<const uint8_t> bytes, const DecodeOptions& options);

}  // namespace imagesaver
