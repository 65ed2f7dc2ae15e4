/*
 * Turns the paths given for pictures and music into the files a saver takes. Folders are opened
 * into their files, a path met twice is taken once with letter case ignored, and anything missing
 * or empty becomes a left-out line. Pictures are then checked one by one through CheckPicture,
 * music is taken as found, and both lists get copy names unique in a case-blind folder.
 */
#include "saver_media.h"

#include <algorithm>
#include <unordered_set>

#include "base/files/list_files.h"
#include "base/files/paths.h"
#include "base/text.h"
#include "base/unicode.h"
#include "picture_check.h"
#include "settings/media_lists.h"
#include "windows_names.h"

namespace imagesaver::tool {

namespace {

// Gives each file a copy name of its own, letter case ignored as Windows does:
// "a.jpg", then "a (2).jpg".
void NameCopies(std::vector<MediaFile>& files, PathStyle style)
{
    std::unordered_set<std::string> taken;
    for (MediaFile& file : files) {
        const std::string name = UsableWindowsName(ValidUtf8(FileNamePart(file.Source, style)));
        const std::string stem(WithoutExtension(name));
        const std::string extension = name.substr(stem.size());
        file.Name = name;
        // The insert fails while the lower-cased name is taken, so the loop tries "(2)", "(3)" and
        // on before the extension: a.jpg, A.JPG and another a.jpg become "a.jpg", "A (2).JPG" and
        // "a (3).jpg".
        for (int n = 2; !taken.insert(LowerAscii(file.Name)).second; ++n)
            file.Name = stem + " (" + std::to_string(n) + ")" + extension;
    }
}

// The files `paths` stand for: each file, and each folder's files as `expand` gives them, once each.
template <typename Expand>
std::vector<std::string> Listed(const std::vector<std::string>& paths, const FileSystem& fs,
                                std::vector<std::string>& leftOut, Expand expand)
{
    std::vector<std::string> files;
    ListedPaths listed;
    for (const std::string& path : paths) {
        if (fs.FolderExists(path)) {
            // A folder adds files through `expand`, which shares `listed`, so a file named alone
            // and through its folder is taken once; a folder that adds nothing, being empty or
            // holding only files already taken, gets a left-out line.
            const size_t before = files.size();
            expand(WithTrailingSeparator(path, fs.Style()), files, listed);
            if (files.size() == before) leftOut.push_back(path + ": a folder with nothing to take");
        } else if (!fs.FileExists(path)) {
            leftOut.push_back(path + ": no such file or folder");
        } else if (listed.insert(LowerAscii(path)).second) {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace

GatheredMedia GatherPictures(const std::vector<std::string>& paths, const FileSystem& fs, bool decodeWhole)
{
    GatheredMedia media;
    const auto pictures = [&fs](const std::string& folder, std::vector<std::string>& files, ListedPaths& listed) {
        AddPictureFolder(folder, files, listed, fs);
    };
    for (std::string& path : Listed(paths, fs, media.LeftOut, pictures)) {
        const PictureVerdict verdict = CheckPicture(fs.HostPath(path), decodeWhole, false);
        if (verdict.Usable)
            media.Files.push_back({std::move(path), {}});
        else
            media.LeftOut.push_back(path + ": " + verdict.Text);
    }
    NameCopies(media.Files, fs.Style());
    return media;
}

GatheredMedia GatherMusic(const std::vector<std::string>& paths, const FileSystem& fs)
{
    GatheredMedia media;
    const auto mp3 = [&fs](const std::string& folder, std::vector<std::string>& files, ListedPaths& listed) {
        std::vector<std::string> names;
        ListFiles(fs, folder, "*.mp3", true, names);
        // Names are sorted case-blind before the duplicate check, so a folder's MP3 files go in
        // name order.
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
        for (const std::string& name : names)
            if (listed.insert(LowerAscii(folder + name)).second) files.push_back(folder + name);
    };
    for (std::string& path : Listed(paths, fs, media.LeftOut, mp3)) media.Files.push_back({std::move(path), {}});
    NameCopies(media.Files, fs.Style());
    return media;
}

std::vector<std::string> WindowsOnlyMusic(const GatheredMedia& music)
{
    std::vector<std::string> lines;
    for (const MediaFile& file : music.Files)
        if (UpperExtension(file.Source) != ".MP3")
            lines.push_back(file.Source + ": plays on Windows only (the Linux program plays MP3 files)");
    return lines;
}

}  // namespace imagesaver::tool
