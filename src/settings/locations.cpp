/*
 * Works out a saver's paths, either from its executable or from a named settings file: the saver
 * folder, the settings name and file, the installation folder and the temporary picture's base
 * path. The installation folder comes from an InstallDirSource record kept under the settings
 * name, then from one kept under "GlintPro", and otherwise from the source's default folders.
 */
#include "settings/locations.h"

#include <vector>

#include "base/files/list_files.h"
#include "base/files/paths.h"

namespace imagesaver {

namespace {

std::string SettingsNameFor(const std::string& executablePath, const std::string& saverDir, const FileSystem& fs)
{
    std::string name = BaseFileName(executablePath, fs.Style());
    // A short name such as "GLINTP~1" is widened by listing "GLINTP*" plus the settings extension
    // in the saver folder and taking the first match; with no match the short name stays.
    size_t tilde = name.find('~');
    if (tilde == std::string::npos) return name;
    std::vector<std::string> matches;
    ListFiles(fs, saverDir, name.substr(0, tilde) + "*" + kSettingsExtension, false, matches);
    return matches.empty() ? name : matches.front();
}

std::string InstallDirFor(const std::string& settingsName, const FileSystem& fs, const InstallDirSource& install)
{
    const char separator = FolderSeparator(fs.Style());
    std::string dir;
    auto recorded = install.RecordedInstallDir(settingsName);
    if (!recorded) recorded = install.RecordedInstallDir("GlintPro");
    if (recorded) dir = *recorded + separator;
    // An empty or one-character record gives fewer than three characters and falls through to the
    // defaults, while "C:" plus a separator is kept.
    if (dir.size() >= 3) return dir;
    std::string preferred = install.PreferredDefaultInstallDir();
    return (fs.FolderExists(preferred) ? preferred : install.FallbackDefaultInstallDir()) + separator;
}

}  // namespace

SaverLocations LocateSettingsFile(const std::string& executablePath, const FileSystem& fs,
                                  const InstallDirSource& install)
{
    SaverLocations loc;
    loc.SaverDir = std::string(FolderPart(executablePath, fs.Style()));
    // SaverDir is set first because widening a short name searches it.
    loc.SettingsName = SettingsNameFor(executablePath, loc.SaverDir, fs);
    loc.SettingsFile = loc.SaverDir + loc.SettingsName + kSettingsExtension;
    loc.InstallDir = InstallDirFor(loc.SettingsName, fs, install);
    loc.TempImageBase = loc.SaverDir + kTempImageName;
    return loc;
}

SaverLocations LocateNamedSettingsFile(const std::string& settingsPath, const FileSystem& fs,
                                       const InstallDirSource& install)
{
    SaverLocations loc;
    loc.SaverDir = std::string(FolderPart(settingsPath, fs.Style()));
    loc.SettingsName = BaseFileName(settingsPath, fs.Style());
    loc.SettingsFile = settingsPath;
    loc.InstallDir = InstallDirFor(loc.SettingsName, fs, install);
    loc.TempImageBase = loc.SaverDir + kTempImageName;
    return loc;
}

}  // namespace imagesaver
