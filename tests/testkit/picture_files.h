// Picture files written for tests: 24-bit BMP and baseline JPEG.
#pragma once

#include <string>

#include "graphics/bitmap.h"

namespace imagesaver::testkit {

void WriteBmp(const std::string& path, const Bitmap24& picture);
void WriteJpeg(const std::string& path, const Bitmap24& picture, int quality = 90);

}  // namespace imagesaver::testkit
