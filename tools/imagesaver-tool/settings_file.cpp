/*
 * Loads one settings file through the saver's own startup loader, on the null back end.
 */
#include "settings_file.h"

#include "platform/null/null_back_end.h"
#include "startup/load_settings.h"

namespace imagesaver::tool {

std::optional<SaverSettings> ReadSaverSettings(const std::string& file)
{
    const BackEnd& host = null::NullBackEnd();
    const std::string path = host.FullPath(file);
    if (!host.Files->FileExists(path)) return std::nullopt;
    StartupEnvironment env{path, *host.Files, *host.InstallDir, host.ClockSeed()};
    // The loader is pointed at `path` itself as the settings file; the locations it finds are
    // dropped and only the record is returned.
    env.SettingsFile = path;
    env.DeferPictureFolders = true;
    SaverLocations locations;
    SaverSettings record;
    LoadSaverSettings(env, locations, record);
    return record;
}

}  // namespace imagesaver::tool
