// Whether the show can use a picture file, for the saver author's report.
#pragma once

#include <string>

namespace imagesaver::tool {

struct PictureVerdict {
    bool Usable = false;
    std::string Text;  // "JPEG 4000 x 3000", or why the show cannot use the file
};

// Reads the file at `hostPath` as the show would. With `decodeWhole` the
// whole picture is decoded; otherwise only its header is read.
PictureVerdict CheckPicture(const std::string& hostPath, bool decodeWhole);

}  // namespace imagesaver::tool
