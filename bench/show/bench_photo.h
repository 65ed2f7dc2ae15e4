// The large pictures the load benchmarks read, made once and kept in the
// temporary folder: a 6000 x 4000 photo (24 megapixels) as a baseline and a
// progressive JPEG, a PNG, a lossy WebP, a HEIC and an AVIF, all of the same
// rows; a 15000 x 15000 PNG (225 megapixels); and a scan bomb: a flat
// 20000 x 12500 progressive grey JPEG of 990 scans, most of them the same
// refinement pass over the whole picture again. A kept file is used again
// only while its size and checksum are those recorded beside it when it was
// made; otherwise it is made afresh. A picture that cannot be made (no HEVC
// or AV1 encoder in the library) raises std::runtime_error.
#pragma once

#include <string>

namespace imagesaver::bench {

inline constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
inline constexpr int kPortraitWidth = 3000, kPortraitHeight = 4000;
inline constexpr int kHugeSide = 15000;
inline constexpr int kScanBombWidth = 20000, kScanBombHeight = 12500;

const std::string& PhotoFile();
const std::string& ProgressivePhotoFile();
// A 3000 x 4000 baseline JPEG of the same kind of rows, standing portrait.
const std::string& PortraitPhotoFile();
const std::string& PngPhotoFile();
const std::string& WebpPhotoFile();
const std::string& HeicPhotoFile();
const std::string& AvifPhotoFile();
const std::string& HugePngFile();
const std::string& ScanBombFile();

}  // namespace imagesaver::bench
