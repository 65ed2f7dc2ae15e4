#include "startup/load_settings.h"

#include "base/random.h"
#include "settings/ini_file.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"

namespace imagesaver {

void LoadSaverSettings(const StartupEnvironment& env, SaverLocations& locations, SaverSettings& record,
                       std::vector<std::vector<MediaEntryReport>>* mediaReports)
{
    ProcessRandom().Seed(env.ClockSeed);
    locations = env.SettingsFile.empty() ? LocateSettingsFile(env.ExecutablePath, env.Files, env.Install)
                                         : LocateNamedSettingsFile(env.SettingsFile, env.Files, env.Install);
    // One reading for the record and every list; the record first, for
    // whether network paths may be used.
    const IniSnapshot settingsFile = IniFile(env.Files.HostPath(locations.SettingsFile), env.SettingsCodePage).Snapshot();
    ReadSettings(record, settingsFile);
    if (mediaReports) mediaReports->assign(MediaSections().size(), {});
    for (size_t i = 0; i < MediaSections().size(); ++i) {
        const MediaSection& section = MediaSections()[i];
        (record.*section.List).clear();
        LoadMediaList(settingsFile, section, record, env.Files, locations, mediaReports ? &(*mediaReports)[i] : nullptr,
                      env.PlatformPicturePatterns);
    }
}

}  // namespace imagesaver
