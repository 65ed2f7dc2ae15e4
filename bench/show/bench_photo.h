// The large pictures the load benchmarks read, made once and kept in the
// temporary folder: a 6000 x 4000 photo as a baseline and as a progressive
// JPEG (24 megapixels), and a 15000 x 15000 PNG (225 megapixels). A kept file
// is used again only while its size and checksum are those recorded beside it
// when it was made; otherwise it is made afresh.
#pragma once

#include <string>

namespace imagesaver::bench {

inline constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
inline constexpr int kHugeSide = 15000;

const std::string& PhotoFile();
const std::string& ProgressivePhotoFile();
const std::string& HugePngFile();

}  // namespace imagesaver::bench
