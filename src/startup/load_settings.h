// Everything a run mode needs before its first window: the generator seeded,
// the settings file found, the media lists and the settings record read.
#pragma once

#include <cstdint>
#include <string>

#include "settings/file_system.h"
#include "settings/locations.h"
#include "settings/saver_setting.h"

namespace imagesaver {

struct StartupEnvironment {
    std::string ExecutablePath;  // full path of the running saver
    const FileSystem& Files;
    const InstallDirSource& Install;
    uint32_t ClockSeed;
};

void LoadSaverSettings(const StartupEnvironment& env, TSaverLocations& locations, TSaverSetting& record);

}  // namespace imagesaver
