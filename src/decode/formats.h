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

}  // namespace imagesaver::decode
