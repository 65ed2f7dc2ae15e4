/*
 * Runs the `settings` command on the null back end: reads the options, loads the saver's settings
 * and media as startup does, and writes the report.
 */
#include "settings_command.h"

#include "platform/null/null_back_end.h"
#include "settings_report.h"
#include "startup/load_settings.h"

namespace imagesaver::tool {

int SettingsCommand(const std::vector<std::string>& args, std::ostream& out)
{
    if (args.empty()) return 2;
    const BackEnd& host = null::NullBackEnd();
    DriveMappedFileSystem files(*host.Files);
    bool check = false;
    // Options follow the saver path at index 0; an unknown option, or a --drive value not shaped
    // X=FOLDER or refused by MapDrive, gives exit code 2.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--drive" && i + 1 < args.size()) {
            const std::string& map = args[++i];
            if (map.size() < 3 || map[1] != '=' || !files.MapDrive(map[0], map.substr(2))) return 2;
        } else {
            return 2;
        }
    }
    const StartupEnvironment env{host.FullPath(args[0]), files, *host.InstallDir, host.ClockSeed()};
    LoadedSaver saver;
    LoadSaverSettings(env, saver.Locations, saver.Record, &saver.Media);
    saver.SettingsFileFound = files.FileExists(saver.Locations.SettingsFile);
    return WriteSettingsReport(out, saver, files, check) > 0 ? 0 : 1;
}

}  // namespace imagesaver::tool
