#pragma once

#include <ostream>
#include <vector>

#include "base/files/drive_map.h"
#include "settings/locations.h"
#include "settings/media_lists.h"
#include "settings/saver_settings.h"

namespace imagesaver::tool {

struct LoadedSaver {
    SaverLocations Locations;
    SaverSettings Record;
    bool SettingsFileFound = false;
    std::vector<std::vector<MediaEntryReport>> Media;  // one list per section of MediaSections()
};

// The saver author's view of a loaded saver, answering "why is my picture
// not shown?": the locations; the settings that count as Key=Value (write
// order), then those never written, then those kept but unused; the enabled
// and the switched-off transition styles; and each media entry's fate in one
// line, with every resolved picture checked as the show reads it (inverted
// back first where the saver's pictures are encrypted; its header, or with
// `decodeWhole` the whole picture). Returns the number of pictures the show
// can use.
int WriteSettingsReport(std::ostream& out, const LoadedSaver& saver, const DriveMappedFileSystem& fs, bool decodeWhole);

}  // namespace imagesaver::tool
