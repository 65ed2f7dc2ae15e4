/*
 * Turns the media sections of a settings snapshot into lists of full paths on a SaverSettings
 * record. LoadMediaList walks a section's entries. It skips network paths unless they are allowed,
 * resolves each key with ResolveMediaPath, passes over switched-off entries and hands the rest to
 * a ListBuilder. The builder lists single paths as they are and expands each picture or shortcut
 * folder once, keyed by FolderIdentity. Picture folders go through AddPictureFolder and
 * PictureNames, and a ListedPaths set of lower-cased paths keeps an expansion from listing a path
 * already taken.
 */
#include "settings/media_lists.h"

#include <array>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "base/files/folder_walk.h"
#include "base/files/list_files.h"
#include "base/files/paths.h"
#include "settings/media_entries.h"

namespace imagesaver {

namespace {

// Each section names the SaverSettings member it fills, through a pointer to member, and how its
// folder entries expand; the order here is the loading order MediaSections reports.
const std::array<MediaSection, 5> kSections = {{
    {"Pictures", &SaverSettings::PictureList, FolderExpansion::Pictures},
    {"Music", &SaverSettings::MusicList, FolderExpansion::None},
    {"Flash", &SaverSettings::FlashList, FolderExpansion::None},
    {"Video", &SaverSettings::VideoList, FolderExpansion::None},
    {"Web", &SaverSettings::WebList, FolderExpansion::Shortcuts},
}};

// Every type the show decodes, JPEG, GIF and BMP first as they always came;
// the file system ignores letter case.
const std::array<std::string_view, 13> kPictureFolderPatterns = {
    "*.jpg", "*.jpeg", "*.jpe",  "*.jfif", "*.gif",  "*.bmp",  "*.dib",
    "*.png", "*.ico",  "*.webp", "*.heic", "*.heif", "*.avif",
};

}  // namespace

std::span<const MediaSection> MediaSections() { return kSections; }

std::span<const std::string_view> PictureFolderPatterns() { return kPictureFolderPatterns; }

bool ResolveMediaPath(std::string& path, const FileSystem& fs, const SaverLocations& loc)
{
    // The key's "**" is decoded first, so every later test sees the real path.
    path = MediaPathOfKey(path);
    if (path.empty()) return false;
    if (path.find("://") != std::string::npos) return true;
    const bool folder = EndsWithSeparator(path, fs.Style());
    if (IsRelativePath(path)) {
        // Relative to the settings file's folder, wherever the saver was copied; never to the
        // process's current folder, which is nothing to the saver.
        std::string beside = loc.SaverDir + path;
        if (folder ? fs.FolderExists(beside) : fs.FileExists(beside)) {
            path = std::move(beside);
            return true;
        }
        // A relative folder not found beside the settings file is still accepted and kept
        // relative, whereas a relative file that is missing falls through to the search by name.
        if (folder) return true;
    } else {
        if (folder || fs.FileExists(path)) return true;
    }
    const std::string name(FileNamePart(path, fs.Style()));
    const char separator = FolderSeparator(fs.Style());
    // A missing file is looked for by its bare name: for "D:\old\a.jpg", first SaverDir + "a.jpg",
    // then InstallDir + "sample" + separator + "a.jpg". The first that exists replaces the path.
    for (std::string candidate : {loc.SaverDir + name, loc.InstallDir + "sample" + separator + name}) {
        if (fs.FileExists(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

bool IsNetworkPath(std::string_view path)
{
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // Either separator counts whatever the style, so "//host/share" and "\\host\share" both match.
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

std::string FolderIdentity(std::string_view folder, PathStyle style)
{
    // Windows takes "/" for "\\" too.
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    const char separator = FolderSeparator(style);
    std::vector<std::string_view> parts;
    size_t pos = 0;
    const bool rooted = !folder.empty() && isSeparator(folder.front());
    // Using <= takes the text after the last separator as a final part. That part is empty when
    // the folder ends with a separator, and is then dropped like the empty parts from runs of
    // separators.
    while (pos <= folder.size()) {
        size_t end = pos;
        while (end < folder.size() && !isSeparator(folder[end])) ++end;
        const std::string_view part = folder.substr(pos, end - pos);
        if (part == "..") {
            // A ".." removes the part before it unless there is none, that part is itself a kept
            // "..", or it holds a colon. So "C:\.." stays "C:\..\" rather than losing the drive.
            if (!parts.empty() && parts.back() != ".." && parts.back().find(':') == std::string_view::npos)
                parts.pop_back();
            else
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    // Two leading separators are kept for a network path and one otherwise; each part then gets a
    // trailing separator, so "a/b" and "a\b\" both give "a\b\" on Windows.
    std::string identity = rooted ? std::string(IsNetworkPath(folder) ? 2 : 1, separator) : std::string();
    for (std::string_view part : parts) identity.append(part).push_back(separator);
    return style == PathStyle::Windows ? LowerAscii(identity) : identity;
}

std::vector<std::string> PictureNames(std::vector<DirEntry>& files, PathStyle style,
                                      std::span<const std::string_view> platformPatterns)
{
    // Each name put under the first pattern it matches; the patterns'
    // groups are taken in order.
    std::vector<std::string_view> patterns(PictureFolderPatterns().begin(), PictureFolderPatterns().end());
    patterns.insert(patterns.end(), platformPatterns.begin(), platformPatterns.end());
    std::vector<std::vector<std::string>> groups(patterns.size());
    for (DirEntry& file : files) {
        if (file.IsFolder || ExtensionPart(file.Name, style).empty()) continue;
        // Built-in patterns come before the platform's, so a name that both match is grouped under
        // the built-in one; the break keeps a name from being moved out twice.
        for (size_t i = 0; i < patterns.size(); ++i) {
            if (WildcardMatch(file.Name, patterns[i])) {
                groups[i].push_back(std::move(file.Name));
                break;
            }
        }
    }
    std::vector<std::string> names;
    // Joining the groups in order puts, say, every .jpg before any .gif, with each group in the
    // listing's order.
    for (std::vector<std::string>& group : groups)
        for (std::string& name : group) names.push_back(std::move(name));
    return names;
}

void AddPictureFolder(const std::string& folder, MediaList& pictures, ListedPaths& listed, const FileSystem& fs,
                      std::span<const std::string_view> platformPatterns, bool deep)
{
    WalkFolders(fs, folder, deep, [&](const std::string& visited, std::vector<DirEntry>& files) {
        // The root keeps its spelling: its pictures are listed as the entry names it.
        const std::string& prefix = visited.size() > folder.size() ? visited : folder;
        for (const std::string& name : PictureNames(files, fs.Style(), platformPatterns)) {
            // The limit is checked before each picture, and the callback returns false once the
            // list is full.
            if (pictures.size() >= kMediaListLimit) return false;
            std::string full = prefix + name;
            if (listed.insert(LowerAscii(full)).second) pictures.push_back(std::move(full));
        }
        return true;
    });
}

void AddShortcutFolder(const std::string& folder, MediaList& web, const FileSystem& fs)
{
    std::vector<std::string> names;
    ListFiles(fs, folder, "*.url", true, names);
    for (const std::string& name : names) {
        // Each .url file is read as an INI file through its host path, and a shortcut without a
        // URL adds nothing.
        std::string url = IniFile(fs.HostPath(folder + name)).ReadString("InternetShortcut", "URL", "");
        if (!url.empty()) web.push_back(std::move(url));
    }
}

namespace {

// Adds one enabled entry to the list, expanding a folder the first time it
// comes; tells what became of it.
class ListBuilder {
public:
    ListBuilder(MediaList& list, const MediaSection& section, const FileSystem& fs,
                std::span<const std::string_view> platformPatterns, bool deep)
        : list_(list), section_(section), fs_(fs), platformPatterns_(platformPatterns), deep_(deep)
    {
        // The list may already hold entries, so they are recorded first and a later folder
        // expansion skips them.
        for (const std::string& entry : list_) listed_.insert(LowerAscii(entry));
    }

    EntryFate Add(const std::string& path)
    {
        if (list_.size() >= kMediaListLimit) return EntryFate::ListFull;
        // Only a section that expands folders, and only a folder that exists, is expanded;
        // everything else is listed as one entry.
        const bool folder = section_.Expansion != FolderExpansion::None && fs_.FolderExists(path);
        if (!folder) return AddOne(path);
        // Compared where the host finds it (a mapped drive's folder, say).
        if (!expanded_.insert(FolderIdentity(fs_.HostPath(path), fs_.Style())).second) return EntryFate::FolderRepeated;
        if (section_.Expansion == FolderExpansion::Pictures)
            AddPictureFolder(path, list_, listed_, fs_, platformPatterns_, deep_);
        else
            AddShortcutFolder(path, list_, fs_);
        return list_.size() >= kMediaListLimit ? EntryFate::ListFull : EntryFate::FolderExpanded;
    }

private:
    EntryFate AddOne(const std::string& path)
    {
        // A single entry is appended even when it is already listed; recording it lets a later
        // folder expansion skip it.
        list_.push_back(path);
        listed_.insert(LowerAscii(path));
        // A separator-ended path is listed even when its folder is missing, and is then reported
        // as FolderMissing.
        const bool missingFolder = EndsWithSeparator(path, fs_.Style()) && !fs_.FolderExists(path);
        return missingFolder ? EntryFate::FolderMissing : EntryFate::Listed;
    }

    MediaList& list_;
    const MediaSection& section_;
    const FileSystem& fs_;
    std::span<const std::string_view> platformPatterns_;
    bool deep_;  // a picture folder takes its subfolders' pictures too
    ListedPaths listed_;
    std::unordered_set<std::string> expanded_;  // FolderIdentity of each folder expanded
};

}  // namespace

void LoadMediaList(const IniFile& file, const MediaSection& section, SaverSettings& record, const FileSystem& fs,
                   const SaverLocations& loc, std::vector<MediaEntryReport>* report,
                   std::span<const std::string_view> platformPatterns)
{
    LoadMediaList(file.Snapshot(), section, record, fs, loc, report, platformPatterns);
}

void LoadMediaList(const IniSnapshot& file, const MediaSection& section, SaverSettings& record, const FileSystem& fs,
                   const SaverLocations& loc, std::vector<MediaEntryReport>* report,
                   std::span<const std::string_view> platformPatterns)
{
    MediaList& list = record.*section.List;
    ListBuilder builder(list, section, fs, platformPatterns, record.IncludeSubfolders);
    for (const IniEntry& entry : file.ReadSection(section.Section)) {
        MediaEntryReport line{entry.Key, entry.Key};
        const size_t before = list.size();
        // The network test looks at the key as stored, before any resolution, so a skipped network
        // path is never looked up on disk.
        if (IsNetworkPath(entry.Key) && !record.AllowNetworkPaths) {
            line.Fate = EntryFate::NetworkSkipped;
        } else if (!ResolveMediaPath(line.Resolved, fs, loc)) {
            line.Fate = EntryFate::NotFound;
        } else if (!IsMediaEntryOn(entry)) {
            line.Fate = EntryFate::SwitchedOff;
        } else {
            line.Fate = builder.Add(line.Resolved);
        }
        // Added is the list's growth, so a picture folder counts every file it added, for example
        // 40 for a folder of 40 new pictures.
        line.Added = list.size() - before;
        if (report) report->push_back(std::move(line));
    }
}

}  // namespace imagesaver
