// The large photo the load benchmark reads: a 6000 x 4000 JPEG made once and
// kept in the temporary folder. A kept file is used again only while its size
// and checksum are those recorded beside it when it was made; otherwise it is
// made afresh.
#pragma once

#include <string>

namespace imagesaver::bench {

inline constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;

const std::string& PhotoFile();

}  // namespace imagesaver::bench
