#include "catalogue.hpp"

#include "quantise.hpp"
#include "scenes.hpp"
#include "title.hpp"

#include <array>

namespace demo {

namespace {

constexpr int jpegQuality = 90;

constexpr std::array pictures{
    PictureSpec{"sunrise.jpg", "Sunrise", 1600, 1200, Format::Jpeg, paintSunrise},
    PictureSpec{"ocean.gif", "Ocean", 800, 600, Format::Gif, paintOcean},
    PictureSpec{"city.jpg", "City Lights", 1920, 1080, Format::Jpeg, paintCity},
    PictureSpec{"balloons.bmp", "Balloons", 600, 900, Format::Bmp24, paintBalloons},
    PictureSpec{"mountains.gif", "Mountains", 1200, 400, Format::Gif, paintMountains},
    PictureSpec{"rings.bmp", "Rings", 320, 240, Format::Bmp8, paintRings},
    PictureSpec{"aurora.jpg", "Aurora", 2400, 1600, Format::Jpeg, paintAurora},
    PictureSpec{"checker.bmp", "Checker", 480, 480, Format::Bmp24, paintChecker},
};

const char* formatLabel(Format format)
{
    switch (format) {
    case Format::Jpeg: return "JPEG";
    case Format::Gif: return "GIF";
    case Format::Bmp24: return "BMP 24-bit";
    case Format::Bmp8: return "BMP 8-bit";
    }
    return "";
}

Bytes encode(const Canvas& canvas, Format format)
{
    switch (format) {
    case Format::Jpeg: return encodeJpeg(canvas, jpegQuality);
    case Format::Gif: return encodeGif(quantise(canvas));
    case Format::Bmp24: return encodeBmp24(canvas);
    case Format::Bmp8: return encodeBmp8(quantise(canvas));
    }
    return {};
}

} // namespace

std::span<const PictureSpec> demoPictures()
{
    return pictures;
}

std::string detailLine(const PictureSpec& spec)
{
    return std::to_string(spec.width) + "\u00d7" + std::to_string(spec.height) + " " + formatLabel(spec.format);
}

Bytes renderPicture(const PictureSpec& spec, const Font* font)
{
    Canvas canvas = spec.paint(spec.width, spec.height);
    drawTitle(canvas, font, spec.name, detailLine(spec));
    return encode(canvas, spec.format);
}

} // namespace demo
