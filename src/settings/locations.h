// Where a saver finds its settings file and its installation folder.
#pragma once

#include <optional>
#include <string>

#include "base/files/file_system.h"

namespace imagesaver {

// Folders end with a separator.
struct SaverLocations {
    std::string SaverDir;
    std::string SettingsName;
    std::string SettingsFile;
    std::string InstallDir;
    std::string TempImageBase;
};

// Where the installation folder is recorded. On Windows this is the
// registry; elsewhere a replacement the platform documents.
class InstallDirSource {
public:
    virtual ~InstallDirSource() = default;
    // The folder recorded for `name` (a saver's settings name, or the
    // product's own "GlintPro"); nullopt when there is no record at all, ""
    // when the record holds no folder.
    virtual std::optional<std::string> RecordedInstallDir(const std::string& name) const = 0;
    // The folders tried when no usable record exists: the first when it
    // exists, else the second.
    virtual std::string PreferredDefaultInstallDir() const = 0;
    virtual std::string FallbackDefaultInstallDir() const = 0;
};

// Settings extension and the temporary picture's base name.
inline constexpr const char* kSettingsExtension = ".002";
inline constexpr const char* kTempImageName = "tempimagefile";

// The locations for the saver executable at `executablePath` (a full path).
// A name with "~" (a short 8.3 name) is widened to the first settings file of
// the folder that starts with the text before the "~".
SaverLocations LocateSettingsFile(const std::string& executablePath, const FileSystem& fs,
                                  const InstallDirSource& install);

// The locations for a settings file named outright (a full path, whatever its
// extension): the saver's folder is the file's, its name the file's without
// the extension.
SaverLocations LocateNamedSettingsFile(const std::string& settingsPath, const FileSystem& fs,
                                       const InstallDirSource& install);

}  // namespace imagesaver
