// Everything a run mode needs before its first window: the generator seeded,
// the settings file found, the media lists and the settings record read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_system.h"
#include "base/unicode.h"
#include "settings/locations.h"
#include "settings/media_lists.h"
#include "settings/saver_settings.h"

namespace imagesaver {

struct StartupEnvironment {
    std::string ExecutablePath;  // full path of the running saver
    const FileSystem& Files;
    const InstallDirSource& Install;
    uint32_t ClockSeed;
    // Picture types only the platform decodes, as folder patterns ("*.emf"): a picture folder takes them too.
    std::span<const std::string_view> PlatformPicturePatterns = {};
    // A settings file named outright (a full path); empty: the one the executable's name gives.
    std::string SettingsFile = {};
    // The code page of 8-bit settings files: the system's on Windows; none for the portable rule.
    const AnsiCodePage* SettingsCodePage = nullptr;
};

// With `mediaReports`, also tells what became of each media entry: one list
// per section, in the order of MediaSections().
void LoadSaverSettings(const StartupEnvironment& env, SaverLocations& locations, SaverSettings& record,
                       std::vector<std::vector<MediaEntryReport>>* mediaReports = nullptr);

}  // namespace imagesaver
