// imagesaver-tool: diagnostics for saver authors and handles for tests.
//
//   imagesaver-tool settings SAVER   what the saver at path SAVER would load
#include <cstring>
#include <iostream>
#include <string>

#include "platform/host.h"
#include "settings_report.h"
#include "startup/load_settings.h"

namespace {

int Usage()
{
    std::cerr << "usage: imagesaver-tool settings SAVER\n"
                 "  SAVER: path of a saver executable (it need not exist; its folder and name count)\n";
    return 2;
}

int SettingsCommand(const std::string& saverPath)
{
    using namespace imagesaver;
    const StartupEnvironment env{HostFullPath(saverPath), HostFileSystem(), HostInstallDirSource(), HostClockSeed()};
    TSaverLocations locations;
    TSaverSetting record;
    LoadSaverSettings(env, locations, record);
    WriteSettingsReport(std::cout, locations, record, env.Files.FileExists(locations.SettingsFile));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "settings") == 0) return SettingsCommand(argv[2]);
    return Usage();
}
