// The media sections of the settings file, expanded into lists of full paths.
//
// A key of a media section is an entry: a file, a folder ending with a
// separator, or an address with "://"; "**" in a key stands for "=". Its
// value switches it off when it is a number equal to 0. A file that has
// moved is looked for by name beside the saver and then among the
// installation's sample pictures.
#pragma once

#include <string>
#include <span>
#include <string_view>

#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "settings/locations.h"
#include "settings/saver_setting.h"

namespace imagesaver {

enum class FolderExpansion {
    None,       // a folder entry is listed as written
    Pictures,   // a folder stands for its .jpg, then .gif, then .bmp files
    Shortcuts,  // a folder stands for the URL values of its .url files
};

struct MediaSection {
    std::string_view Section;
    MediaList TSaverSetting::*List;
    FolderExpansion Expansion;
};

// "Pictures", "Music", "Flash", "Video", "Web", in loading order.
std::span<const MediaSection> MediaSections();

// Normalises `path` ("**" to "=", a moved file to where it was found) and
// tells whether it names something usable.
bool ResolveMediaPath(std::string& path, const FileSystem& fs, const TSaverLocations& loc);

// Appends the enabled, usable entries of one section to its list.
void LoadMediaList(const IniFile& file, const MediaSection& section, TSaverSetting& record, const FileSystem& fs,
                   const TSaverLocations& loc);

// Appends the folder's pictures not already listed (letter case ignored).
void AddPictureFolder(const std::string& folder, MediaList& pictures, const FileSystem& fs);
// Appends the addresses of the folder's internet shortcuts.
void AddShortcutFolder(const std::string& folder, MediaList& web, const FileSystem& fs);

}  // namespace imagesaver
