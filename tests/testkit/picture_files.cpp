/*
 * Writes test pictures to disk through the fixture encoders. BMP pixel rows are laid out here by
 * hand, while JPEG samples go to the JPEG encoder.
 */
#include "testkit/picture_files.h"

#include <fstream>

#include "testkit/picture_fixtures.h"

namespace imagesaver::testkit {

namespace {

void WriteBytes(const std::string& path, const fixtures::ByteVector& bytes)
{
    // The unnamed stream closes at the end of the statement, so the file is complete on return. A
    // failed open or write is not reported.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteBmp(const std::string& path, const Bitmap24& picture)
{
    const size_t rowBytes = static_cast<size_t>(picture.Width()) * 3;
    fixtures::ByteVector pixels;
    // For example, a width of 5 gives 15 row bytes and (4 - 15 % 4) % 4 = 1 zero byte of padding;
    // a width of 4 gives 12 and none.
    for (int32_t y = picture.Height() - 1; y >= 0; --y) {  // bottom-up, rows padded to 4 bytes
        pixels.insert(pixels.end(), picture.Row(y), picture.Row(y) + rowBytes);
        pixels.resize(pixels.size() + (4 - rowBytes % 4) % 4, 0);
    }
    WriteBytes(path, fixtures::BmpFile(fixtures::Dib(picture.Width(), picture.Height(), 24), pixels));
}

void WriteJpeg(const std::string& path, const Bitmap24& picture, int quality)
{
    fixtures::ByteVector samples;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const Bgr p = picture.Pixel(x, y);
            // Samples are written red, green, blue to match the default RGB layout of EncodeJpeg.
            samples.insert(samples.end(), {p.R, p.G, p.B});
        }
    fixtures::JpegLayout layout;
    layout.Width = picture.Width();
    layout.Height = picture.Height();
    // Quality passes straight to jpeg_set_quality; the other JpegLayout fields keep their defaults
    // (RGB, baseline, no restarts).
    layout.Quality = quality;
    WriteBytes(path, fixtures::EncodeJpeg(layout, samples));
}

}  // namespace imagesaver::testkit
