// Where `new` takes the Windows saver (ImageSaver.scr) and its MP3 decoder
// library (mpegdll.dll) and place table (places.bin) from.
#pragma once

#include <string>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver::tool {

inline constexpr const char* kSaverFileName = "ImageSaver.scr";
inline constexpr const char* kDecoderFileName = "mpegdll.dll";
inline constexpr const char* kPlacesFileName = "places.bin";

struct WindowsSaver {
    std::string Scr;                    // full path; empty: none found
    std::string Library;                // mpegdll.dll beside it; empty: none there
    std::string Places;                 // places.bin beside it; empty: none there
    std::vector<std::string> LookedAt;  // the paths tried, in order
};

// The saver at `given` (--saver: the file, or a folder holding
// ImageSaver.scr) when given; else the first of `folders` (full paths, each
// ending with a separator) that holds ImageSaver.scr.
WindowsSaver FindWindowsSaver(const std::string& given, const std::vector<std::string>& folders, const FileSystem& fs);

}  // namespace imagesaver::tool
