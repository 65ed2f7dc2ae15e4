#pragma once

#include "canvas.h"
#include "encoders.h"
#include "font.h"

#include <span>
#include <string>

namespace demo {

enum class Format { Jpeg, Gif, Bmp24, Bmp8 };

struct PictureRecipe {
    const char* fileName;
    const char* name;
    int width;
    int height;
    Format format;
    Canvas (*paint)(int width, int height);
};

// The demo saver's sample pictures, in show order.
std::span<const PictureRecipe> demoPictures();

// Caption line under the name, e.g. "1600×1200 JPEG".
std::string detailLine(const PictureRecipe& recipe);

// Paints the picture, captions it (when a font is given) and encodes it.
Bytes renderPicture(const PictureRecipe& recipe, const Font* font);

}  // namespace demo
