#include "startup/process_records.h"

namespace imagesaver {

TRunModeValues& ProcessRunMode()
{
    static TRunModeValues values;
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
