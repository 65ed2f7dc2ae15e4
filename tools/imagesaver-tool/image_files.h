// Reading and writing the tool's pictures: BMP (24 and 32 bits) and PNG,
// chosen by the file's extension.
#pragma once

#include <string>

#include "graphics/bitmap.h"

namespace imagesaver::tool {

// Throws std::runtime_error with a message naming the file on failure.
Bitmap24 ReadImage(const std::string& path);
void WriteImage(const std::string& path, const Bitmap24& image);

}  // namespace imagesaver::tool
