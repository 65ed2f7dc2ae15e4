#include "startup/load_settings.h"

#include "base/random.h"
#include "settings/ini_file.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"

namespace imagesaver {

void LoadSaverSettings(const StartupEnvironment& env, TSaverLocations& locations, TSaverSetting& record)
{
    ProcessRandom().Seed(env.ClockSeed);
    locations = LocateSettingsFile(env.ExecutablePath, env.Files, env.Install);
    const IniFile settingsFile(env.Files.HostPath(locations.SettingsFile));
    for (const MediaSection& section : MediaSections()) {
        (record.*section.List).clear();
        LoadMediaList(settingsFile, section, record, env.Files, locations);
    }
    ReadSettings(record, settingsFile);
}

}  // namespace imagesaver
