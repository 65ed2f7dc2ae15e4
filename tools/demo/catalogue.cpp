/*
 * Lists the sample pictures with their file names, sizes, formats and painters, and turns one
 * recipe into file bytes by painting it, drawing its caption and handing it to the encoder for its
 * format. GIF and 8-bit BMP go through quantise first, since their encoders take an indexed image;
 * JPEG uses one fixed quality.
 */
#include "catalogue.h"

#include "quantise.h"
#include "scenes.h"
#include "title.h"

#include <array>

namespace demo {

namespace {

constexpr int jpegQuality = 90;

// The element type is deduced from the initializers; this order is the order demoPictures hands
// out.
constexpr std::array pictures{
    PictureRecipe{"sunrise.jpg", "Sunrise", 1600, 1200, Format::Jpeg, paintSunrise},
    PictureRecipe{"ocean.gif", "Ocean", 800, 600, Format::Gif, paintOcean},
    PictureRecipe{"city.jpg", "City Lights", 1920, 1080, Format::Jpeg, paintCity},
    PictureRecipe{"balloons.bmp", "Balloons", 600, 900, Format::Bmp24, paintBalloons},
    PictureRecipe{"mountains.gif", "Mountains", 1200, 400, Format::Gif, paintMountains},
    PictureRecipe{"rings.bmp", "Rings", 320, 240, Format::Bmp8, paintRings},
    PictureRecipe{"aurora.jpg", "Aurora", 2400, 1600, Format::Jpeg, paintAurora},
    PictureRecipe{"checker.bmp", "Checker", 480, 480, Format::Bmp24, paintChecker},
};

const char* formatLabel(Format format)
{
    switch (format) {
        case Format::Jpeg:
            return "JPEG";
        case Format::Gif:
            return "GIF";
        case Format::Bmp24:
            return "BMP 24-bit";
        case Format::Bmp8:
            return "BMP 8-bit";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

Bytes encode(const Canvas& canvas, Format format)
{
    switch (format) {
        case Format::Jpeg:
            return encodeJpeg(canvas, jpegQuality);
        case Format::Gif:
            return encodeGif(quantise(canvas));
        case Format::Bmp24:
            return encodeBmp24(canvas);
        case Format::Bmp8:
            return encodeBmp8(quantise(canvas));
    }
    return {};
}

}  // namespace

// The span refers to the static array, so it stays valid for the whole run.
std::span<const PictureRecipe> demoPictures() { return pictures; }

std::string detailLine(const PictureRecipe& recipe)
{
    return std::to_string(recipe.width) + "\u00d7" + std::to_string(recipe.height) + " " + formatLabel(recipe.format);
}

Bytes renderPicture(const PictureRecipe& recipe, const Font* font)
{
    // The caption is drawn on the painted canvas before encoding, so it ends up in the file's
    // pixels.
    Canvas canvas = recipe.paint(recipe.width, recipe.height);
    drawTitle(canvas, font, recipe.name, detailLine(recipe));
    return encode(canvas, recipe.format);
}

}  // namespace demo
