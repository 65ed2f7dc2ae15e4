// The pictures and music a made saver takes: what the command line names,
// folders opened as the show opens them, each file looked at first.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver::tool {

struct MediaFile {
    std::string Source;  // the file's full path, in the file system's own form
    std::string Name;    // the copy's name, usable on Windows and unique in its folder
};

// What the files of one kind came to: the files taken, in order, and one
// line for each file left out and why.
struct GatheredMedia {
    std::vector<MediaFile> Files;
    std::vector<std::string> LeftOut;
};

// The pictures of `paths` (full paths): a file as it is, a folder as its
// pictures in the order the show takes a folder's pictures; each picture's
// header read, or with `decodeWhole` the whole picture decoded; those the show
// cannot use left out.
GatheredMedia GatherPictures(const std::vector<std::string>& paths, const FileSystem& fs, bool decodeWhole);

// The music of `paths` (full paths): a file as it is, a folder as its MP3
// files in name order. Missing files are left out.
GatheredMedia GatherMusic(const std::vector<std::string>& paths, const FileSystem& fs);

// The lines that warn of music the Linux program cannot play (all but MP3).
std::vector<std::string> WindowsOnlyMusic(const GatheredMedia& music);

}  // namespace imagesaver::tool
