// The decoders behind picture_decode.h, one per format, and what they share.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "decode/picture_decode.h"

namespace imagesaver::decode {

using Bytes = std::span<const uint8_t>;

[[noreturn]] void Fail(const char* format, const std::string& reason);

// Throws when the decode has been cancelled.
void CheckCancel(const DecodeOptions& options);

// Throws unless 0 < width, height <= kMaxPictureSide and width * height <= kMaxPicturePixels.
void CheckPictureSize(const char* format, int64_t width, int64_t height);

// Little- and big-endian reads at `offset`; throw (naming `format`) when they run past the end.
uint16_t Le16(const char* format, Bytes bytes, size_t offset);
uint32_t Le32(const char* format, Bytes bytes, size_t offset);
uint32_t Be32(const char* format, Bytes bytes, size_t offset);

// Colour c over background bg with alpha a, all 0..255.
inline uint8_t Blend(uint8_t c, uint8_t a, uint8_t bg)
{
    return static_cast<uint8_t>((c * a + bg * (255 - a) + 127) / 255);
}

PictureSize JpegSize(Bytes bytes);
void DecodeJpeg(Bytes bytes, const DecodeOptions& options, RowSink& sink);

PictureSize GifSize(Bytes bytes);
void DecodeGif(Bytes bytes, const DecodeOptions& options, RowSink& sink);

PictureSize BmpSize(Bytes bytes);
void DecodeBmp(Bytes bytes, const DecodeOptions& options, RowSink& sink);

PictureSize IconSize(Bytes bytes);
void DecodeIcon(Bytes bytes, const DecodeOptions& options, RowSink& sink);

PictureSize PngSize(Bytes bytes);
void DecodePng(Bytes bytes, const DecodeOptions& options, RowSink& sink);

PictureSize WebpSize(Bytes bytes);
void DecodeWebp(Bytes bytes, const DecodeOptions& options, RowSink& sink);

// True when the bytes are a HEIF file (HEIC, AVIF) libheif recognises.
bool IsHeif(Bytes bytes);
PictureSize HeifSize(Bytes bytes);
void DecodeHeif(Bytes bytes, const DecodeOptions& options, RowSink& sink);

// The EXIF orientation (1..8) of an EXIF block ("Exif\0\0" and a TIFF
// structure, or the TIFF structure alone); 1 when it has none or it is broken.
uint8_t ExifOrientation(Bytes exif);

}  // namespace imagesaver::decode
