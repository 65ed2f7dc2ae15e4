// Whether the show can use a picture file, for the saver author's report.
#pragma once

#include <string>

namespace imagesaver::tool {

struct PictureVerdict {
    bool Usable = false;
    std::string Text;  // "JPEG 4000 x 3000", or why the show cannot use the file
};

// Reads the file at `hostPath` as the show would. With `decodeWhole` the
// whole picture is decoded; otherwise only its header is read. With
// `inverted` the file is an encrypted picture (ImageEncrypt): every byte is
// inverted back first.
PictureVerdict CheckPicture(const std::string& hostPath, bool decodeWhole, bool inverted);

}  // namespace imagesaver::tool
