#include "settings/media_lists.h"

#include <array>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "base/files/list_files.h"
#include "base/files/paths.h"

namespace imagesaver {

namespace {

const std::array<MediaSection, 5> kSections = {{
    {"Pictures", &SaverSettings::PictureList, FolderExpansion::Pictures},
    {"Music", &SaverSettings::MusicList, FolderExpansion::None},
    {"Flash", &SaverSettings::FlashList, FolderExpansion::None},
    {"Video", &SaverSettings::VideoList, FolderExpansion::None},
    {"Web", &SaverSettings::WebList, FolderExpansion::Shortcuts},
}};

// "**" stands for "=", which a key cannot hold; pairs are taken left to right.
std::string UnescapeEquals(std::string_view key)
{
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '*' && i + 1 < key.size() && key[i + 1] == '*') {
            out += '=';
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

// Every type the show decodes, JPEG, GIF and BMP first as they always came;
// the file system ignores letter case.
const std::array<std::string_view, 13> kPictureFolderPatterns = {
    "*.jpg", "*.jpeg", "*.jpe", "*.jfif", "*.gif", "*.bmp", "*.dib", "*.png", "*.ico", "*.webp", "*.heic", "*.heif", "*.avif",
};

}  // namespace

std::span<const MediaSection> MediaSections() { return kSections; }

std::span<const std::string_view> PictureFolderPatterns() { return kPictureFolderPatterns; }

bool ResolveMediaPath(std::string& path, const FileSystem& fs, const SaverLocations& loc)
{
    path = UnescapeEquals(path);
    if (path.empty()) return false;
    if (path.find("://") != std::string::npos) return true;
    if (EndsWithSeparator(path, fs.Style())) return true;
    if (fs.FileExists(path)) return true;
    const std::string name(FileNamePart(path, fs.Style()));
    const char separator = FolderSeparator(fs.Style());
    for (std::string candidate : {loc.SaverDir + name, loc.InstallDir + "sample" + separator + name}) {
        if (fs.FileExists(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

void AddPictureFolder(const std::string& folder, MediaList& pictures, const FileSystem& fs,
                      std::span<const std::string_view> platformPatterns)
{
    std::unordered_set<std::string> listed;
    for (const std::string& entry : pictures) listed.insert(LowerAscii(entry));
    std::vector<std::string> names;
    for (std::span<const std::string_view> patterns : {PictureFolderPatterns(), platformPatterns}) {
        for (std::string_view pattern : patterns) {
            ListFiles(fs, folder, std::string(pattern), true, names);
            for (const std::string& name : names) {
                std::string full = folder + name;
                if (listed.insert(LowerAscii(full)).second) pictures.push_back(std::move(full));
            }
        }
    }
}

void AddShortcutFolder(const std::string& folder, MediaList& web, const FileSystem& fs)
{
    std::vector<std::string> names;
    ListFiles(fs, folder, "*.url", true, names);
    for (const std::string& name : names) {
        std::string url = IniFile(fs.HostPath(folder + name)).ReadString("InternetShortcut", "URL", "");
        if (!url.empty()) web.push_back(std::move(url));
    }
}

void LoadMediaList(const IniFile& file, const MediaSection& section, SaverSettings& record, const FileSystem& fs,
                   const SaverLocations& loc, std::vector<MediaEntryReport>* report,
                   std::span<const std::string_view> platformPatterns)
{
    MediaList& list = record.*section.List;
    for (const IniEntry& entry : file.ReadSection(section.Section)) {
        MediaEntryReport line{entry.Key, entry.Key};
        const size_t before = list.size();
        if (!ResolveMediaPath(line.Resolved, fs, loc)) {
            line.Fate = EntryFate::NotFound;
        } else if (entry.Value && !ParseBoolValue(*entry.Value, true)) {
            line.Fate = EntryFate::SwitchedOff;
        } else {
            const bool folder = section.Expansion != FolderExpansion::None && fs.FolderExists(line.Resolved);
            if (folder && section.Expansion == FolderExpansion::Pictures) {
                AddPictureFolder(line.Resolved, list, fs, platformPatterns);
                line.Fate = EntryFate::FolderExpanded;
            } else if (folder && section.Expansion == FolderExpansion::Shortcuts) {
                AddShortcutFolder(line.Resolved, list, fs);
                line.Fate = EntryFate::FolderExpanded;
            } else {
                list.push_back(line.Resolved);
                const bool missingFolder =
                    EndsWithSeparator(line.Resolved, fs.Style()) && !fs.FolderExists(line.Resolved);
                line.Fate = missingFolder ? EntryFate::FolderMissing : EntryFate::Listed;
            }
        }
        line.Added = list.size() - before;
        if (report) report->push_back(std::move(line));
    }
}

}  // namespace imagesaver
