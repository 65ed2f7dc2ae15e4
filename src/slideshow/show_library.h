// The picture library a show runs on: where a saver's index lives, and the
// library made from the settings' picture entries.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/files/file_system.h"
#include "base/timer.h"
#include "library/picture_library.h"
#include "settings/saver_settings.h"

namespace imagesaver {

// The index of the settings file at `settingsPath` inside `cacheFolder` (a
// folder ending with a separator); empty when there is no cache folder.
std::string IndexPathFor(const std::string& cacheFolder, const std::string& settingsPath, PathStyle style);

// A library over the settings' picture entries (PictureList as start-up
// left it, folders not expanded) and IncludeSubfolders.
std::unique_ptr<PictureLibrary> OpenShowLibrary(const SaverSettings& settings, const FileSystem& files,
                                                TimerService& timers,
                                                std::span<const std::string_view> platformPatterns,
                                                LibraryOptions options);

}  // namespace imagesaver
