/*
 * Looks for the Windows saver, recording each path tried, and takes the decoder library and place
 * table beside it, each only if present.
 */
#include "saver_source.h"

#include "base/files/paths.h"

namespace imagesaver::tool {

namespace {

bool Take(const std::string& scr, const FileSystem& fs, WindowsSaver& saver)
{
    saver.LookedAt.push_back(scr);
    if (!fs.FileExists(scr)) return false;
    saver.Scr = scr;
    const std::string library = std::string(FolderPart(scr, fs.Style())) + kDecoderFileName;
    if (fs.FileExists(library)) saver.Library = library;
    const std::string places = std::string(FolderPart(scr, fs.Style())) + kPlacesFileName;
    if (fs.FileExists(places)) saver.Places = places;
    return true;
}

}  // namespace

WindowsSaver FindWindowsSaver(const std::string& given, const std::vector<std::string>& folders, const FileSystem& fs)
{
    WindowsSaver saver;
    if (!given.empty()) {
        // A --saver folder is looked in for ImageSaver.scr, anything else is taken as the file; no
        // other folder is tried even when it is missing.
        Take(fs.FolderExists(given) ? WithTrailingSeparator(given, fs.Style()) + kSaverFileName : given, fs, saver);
        return saver;
    }
    for (const std::string& folder : folders)
        if (Take(folder + kSaverFileName, fs, saver)) break;
    return saver;
}

}  // namespace imagesaver::tool
