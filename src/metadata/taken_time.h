// When a picture was taken, from the date texts of EXIF and XMP.
#pragma once
#include <optional>
#include <string_view>

#include "metadata/picture_metadata.h"

namespace imagesaver {

// Reads "YYYY:MM:DD HH:MM:SS" (EXIF) and "YYYY-MM-DD[THH:MM[:SS][.fff][zone]]"
// (XMP; a date alone is taken at midnight, a zone is ignored). A date that
// does not exist (the blank "0000:00:00 00:00:00" of many cameras, February
// 30th, hour 24) gives nothing, so the next source is tried.
std::optional<TakenTime> ParseTakenTime(std::string_view text);

}  // namespace imagesaver
