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
    // A picture folder's entries are left as they are, for the show's library
    // to walk in the background; off, they are expanded here.
    bool DeferPictureFolders = false;
    // Where a saver keeps its settings when its own folder has no settings
    // file (with a trailing separator; empty: nowhere else).
    std::string UserSettingsFolder = {};
    // The user's pictures (with a trailing separator): what a saver with no
    // settings file anywhere shows, subfolders included. Empty: nothing.
    std::string UserPicturesFolder = {};
    // Shows this folder, subfolders included, with every setting at its
    // default; no settings file is read. The folder stands for the settings
    // file in the locations (the key of its index).
    std::string FolderOnly = {};
};

// With `mediaReports`, also tells what became of each media entry: one list
// per section, in the order of MediaSections().
//
// A saver whose own folder has no settings file reads (and its dialog
// writes) the one of its name in UserSettingsFolder; when neither exists it
// shows UserPicturesFolder, subfolders included, with the defaults.
void LoadSaverSettings(const StartupEnvironment& env, SaverLocations& locations, SaverSettings& record,
                       std::vector<std::vector<MediaEntryReport>>* mediaReports = nullptr);

// Makes `folder` the saver's pictures, subfolders included.
void ShowFolder(SaverSettings& record, const std::string& folder, PathStyle style);

}  // namespace imagesaver
