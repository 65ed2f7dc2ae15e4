/*
 * Builds the candidate paths for places.bin from the program's folder and loads the first one that
 * gives a non-empty table.
 */
#include "places/place_table_location.h"

#include "base/files/paths.h"

namespace imagesaver {

std::vector<std::string> PlaceTablePaths(std::string_view programPath, PathStyle style)
{
    std::string folder(FolderPart(programPath, style));
    std::string separator(1, FolderSeparator(style));
    std::string name(kPlaceTableFileName);
    return {folder + name, folder + ".." + separator + "share" + separator + "imagesaver" + separator + name};
}

PlaceTable LoadPlaceTable(const FileSystem& files, std::string_view programPath)
{
    for (const std::string& path : PlaceTablePaths(programPath, files.Style())) {
        // A missing file is skipped without being read; one that exists but is not sound falls
        // through to the next path.
        if (!files.FileExists(path)) continue;
        PlaceTable table = PlaceTable::FromFile(files, path);
        if (!table.Empty()) return table;
    }
    return PlaceTable();
}

}  // namespace imagesaver
