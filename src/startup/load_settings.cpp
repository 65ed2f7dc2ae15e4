/*
 * Loads a saver's settings at start-up. It seeds the process generator, finds the settings file,
 * and reads the record and then every media list from one snapshot of that file. A folder-only
 * start reads no file: it takes every setting's default and shows just that folder. When there is
 * no settings file at either place, the user's pictures folder is shown instead.
 */
#include "startup/load_settings.h"

#include "base/random.h"
#include "base/files/paths.h"
#include "settings/ini_file.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"

namespace imagesaver {

void LoadSaverSettings(const StartupEnvironment& env, SaverLocations& locations, SaverSettings& record,
                       std::vector<std::vector<MediaEntryReport>>* mediaReports)
{
    ProcessRandom().Seed(env.ClockSeed);
    if (!env.FolderOnly.empty()) {
        locations = LocateNamedSettingsFile(env.FolderOnly, env.Files, env.Install);
        locations.SettingsFile = env.FolderOnly;
        // Reading an empty document leaves every setting at its default.
        ReadSettings(record, IniSnapshot(IniDocument(std::string())));
        // Every media list is emptied, so the folder ShowFolder puts in the picture list is the
        // only entry left.
        for (const MediaSection& section : MediaSections()) (record.*section.List).clear();
        ShowFolder(record, env.FolderOnly, env.Files.Style());
        return;
    }
    locations = env.SettingsFile.empty() ? LocateSettingsFile(env.ExecutablePath, env.Files, env.Install)
                                         : LocateNamedSettingsFile(env.SettingsFile, env.Files, env.Install);
    // Anything at the saver's own path (a folder in its place, say) keeps it
    // the saver's: only a saver with nothing there looks elsewhere.
    const bool ownFile = env.Files.FileExists(locations.SettingsFile) || env.Files.FolderExists(locations.SettingsFile);
    if (!ownFile && !env.UserSettingsFolder.empty())
        locations.SettingsFile = env.UserSettingsFolder + locations.SettingsName + kSettingsExtension;
    // After the move to the user folder this checks the user's file; without that move it checks
    // the own path again.
    const bool anyFile = ownFile || env.Files.FileExists(locations.SettingsFile);
    // One reading for the record and every list; the record first, for
    // whether network paths may be used.
    const IniSnapshot settingsFile =
        IniFile(env.Files.HostPath(locations.SettingsFile), env.SettingsCodePage).Snapshot();
    ReadSettings(record, settingsFile);
    // One report list per section, so entry i matches MediaSections()[i] even for a section that
    // stays empty.
    if (mediaReports) mediaReports->assign(MediaSections().size(), {});
    for (size_t i = 0; i < MediaSections().size(); ++i) {
        // A copy of the section, so turning off picture-folder expansion affects this run's
        // loading only and not the shared section table.
        MediaSection section = MediaSections()[i];
        if (env.DeferPictureFolders && section.Expansion == FolderExpansion::Pictures)
            section.Expansion = FolderExpansion::None;
        (record.*section.List).clear();
        LoadMediaList(settingsFile, section, record, env.Files, locations, mediaReports ? &(*mediaReports)[i] : nullptr,
                      env.PlatformPicturePatterns);
    }
    if (!anyFile && !env.UserPicturesFolder.empty()) ShowFolder(record, env.UserPicturesFolder, env.Files.Style());
}

void ShowFolder(SaverSettings& record, const std::string& folder, PathStyle style)
{
    // The picture list becomes this one folder, with a trailing separator in the given style,
    // replacing any earlier entries.
    record.PictureList = {WithTrailingSeparator(folder, style)};
    record.IncludeSubfolders = true;
}

}  // namespace imagesaver
