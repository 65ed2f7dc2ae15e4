// Where a program finds places.bin: beside itself (the Windows saver's
// folder), else in share/imagesaver beside the folder it is in (installed
// under a prefix: bin/imagesaver and share/imagesaver/places.bin; the build
// tree packs it the same way, build/native/share/imagesaver/places.bin for
// every program one folder below the build folder).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_system.h"
#include "places/place_table.h"

namespace imagesaver {

inline constexpr std::string_view kPlaceTableFileName = "places.bin";

// The paths tried for the program at `programPath`, in order.
std::vector<std::string> PlaceTablePaths(std::string_view programPath, PathStyle style);

// The first of those paths that holds a sound table; an empty table when none does.
PlaceTable LoadPlaceTable(const FileSystem& files, std::string_view programPath);

}  // namespace imagesaver
