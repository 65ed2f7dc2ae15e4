/*
 * Keeps each process-wide record in a function-local static, created on the first call and shared
 * by every caller afterwards.
 */
#include "startup/process_records.h"

namespace imagesaver {

RunModeValues& ProcessRunMode()
{
    static RunModeValues values;
    return values;
}

SaverLocations& ProcessLocations()
{
    static SaverLocations locations;
    return locations;
}

SaverSettings& ProcessSettings()
{
    static SaverSettings settings;
    return settings;
}

}  // namespace imagesaver
