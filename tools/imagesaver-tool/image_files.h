// Reading and writing the tool's pictures, chosen by the file's extension:
// any picture the show takes is read through the show's own decoders; BMP
// (24 bits) and PNG are written.
#pragma once

#include <string>

#include "graphics/bitmap.h"

namespace imagesaver::tool {

// Throws std::runtime_error with a message naming the file on failure.
Bitmap24 ReadImage(const std::string& path);
void WriteImage(const std::string& path, const Bitmap24& image);

}  // namespace imagesaver::tool
