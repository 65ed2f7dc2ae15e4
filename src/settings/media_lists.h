// The media sections of the settings file, expanded into lists of full paths.
//
// A key of a media section is an entry: a file, a folder ending with a
// separator, or an address with "://"; "**" in a key stands for "=". Its
// value switches it off when it is a number equal to 0. A relative entry
// ("Pictures\a.jpg", "Pictures\") names a place in the settings file's
// folder. A file that has moved is looked for by name beside the saver and
// then among the installation's sample pictures.
//
// With IncludeSubfolders, a picture folder also stands for the pictures of
// every folder below it (WalkFolders). Each distinct folder is expanded once, however many entries name it and
// however they spell it (FolderIdentity); a folder's files already listed are
// not listed again. A network path ("\\server\share\...", any path that
// starts with two separators) is left alone, never looked at on the disk,
// unless the settings allow network paths. A list holds at most
// kMediaListLimit entries.
#pragma once

#include <string>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/files/file_system.h"
#include "settings/ini_file.h"
#include "settings/locations.h"
#include "settings/saver_settings.h"

namespace imagesaver {

enum class FolderExpansion {
    None,       // a folder entry is listed as written
    Pictures,   // a folder stands for its pictures of every type the show decodes (PictureFolderPatterns)
    Shortcuts,  // a folder stands for the URL values of its .url files
};

inline constexpr size_t kMediaListLimit = 1'000'000;

struct MediaSection {
    std::string_view Section;
    MediaList SaverSettings::*List;
    FolderExpansion Expansion;
};

// "Pictures", "Music", "Flash", "Video", "Web", in loading order.
std::span<const MediaSection> MediaSections();

// Normalises `path` ("**" to "=", a relative entry to its place in the
// settings file's folder, a moved file to where it was found) and tells
// whether it names something usable.
bool ResolveMediaPath(std::string& path, const FileSystem& fs, const SaverLocations& loc);

// What became of one entry of a media section; the diagnostic tool tells
// saver authors why a picture is not shown.
enum class EntryFate {
    Listed,          // added as resolved: a file, an address, or a folder of a section that lists folders
    SwitchedOff,     // its value is 0
    NotFound,        // no such file, nor one of its name beside the saver or among the samples
    FolderMissing,   // a folder entry (ending with a separator) that does not exist; listed as written
    FolderExpanded,  // a folder that added its files (perhaps none)
    FolderRepeated,  // a folder already expanded by an earlier entry (perhaps spelt otherwise); adds nothing
    NetworkSkipped,  // a network path, left alone while network paths are not allowed
    ListFull,        // the list reached kMediaListLimit before (or while) this entry was added
};

struct MediaEntryReport {
    std::string Key;       // as the file holds it
    std::string Resolved;  // the path after "**" and a moved file's new place
    EntryFate Fate = EntryFate::Listed;
    size_t Added = 0;  // how many list entries it added
};

// True for a path that names a network host: two separators first.
bool IsNetworkPath(std::string_view path);

// What two spellings of one folder share: separators as the style's own, runs
// of separators, "." and ".." resolved, one trailing separator, and on Windows
// letter case ignored ("C:/Photos//2024/../" and "c:\photos\" are one folder).
std::string FolderIdentity(std::string_view folder, PathStyle style);

// Appends the enabled, usable entries of one section to its list; with
// `report`, also appends one line per entry of the section. A picture folder
// also takes the files of `platformPatterns`, the types only the platform
// decodes (Windows metafiles).
void LoadMediaList(const IniSnapshot& file, const MediaSection& section, SaverSettings& record, const FileSystem& fs,
                   const SaverLocations& loc, std::vector<MediaEntryReport>* report = nullptr,
                   std::span<const std::string_view> platformPatterns = {});
// The same from the file as it is now.
void LoadMediaList(const IniFile& file, const MediaSection& section, SaverSettings& record, const FileSystem& fs,
                   const SaverLocations& loc, std::vector<MediaEntryReport>* report = nullptr,
                   std::span<const std::string_view> platformPatterns = {});

// The patterns that pick a picture folder's files, in the order they are
// taken: every type the core decodes, by each of its extensions ("*.jpg",
// "*.jpeg", "*.jpe", "*.jfif", "*.gif", "*.bmp", "*.dib", "*.png", "*.ico",
// "*.webp", "*.heic", "*.heif", "*.avif"), letter case ignored.
std::span<const std::string_view> PictureFolderPatterns();

// The paths of a list already taken, letter case ignored.
using ListedPaths = std::unordered_set<std::string>;

// The names of the pictures among `files` (moved out of it), in the order a
// folder's pictures are taken: those of PictureFolderPatterns, pattern by
// pattern, then those of `platformPatterns`.
std::vector<std::string> PictureNames(std::vector<DirEntry>& files, PathStyle style,
                                      std::span<const std::string_view> platformPatterns = {});

// Appends the folder's pictures not in `listed` (which takes them), from one
// listing of the folder, until the list holds kMediaListLimit entries; with
// `deep`, then those of every folder below it (WalkFolders' order and rules).
void AddPictureFolder(const std::string& folder, MediaList& pictures, ListedPaths& listed, const FileSystem& fs,
                      std::span<const std::string_view> platformPatterns = {}, bool deep = false);
// Appends the addresses of the folder's internet shortcuts.
void AddShortcutFolder(const std::string& folder, MediaList& web, const FileSystem& fs);

}  // namespace imagesaver
