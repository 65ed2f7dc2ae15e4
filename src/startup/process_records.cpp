#include "startup/process_records.h"

namespace imagesaver {

TRunModeValues& ProcessRunMode()
{
    static TRunModeValues values;
    return values;
}

TSaverLocations& ProcessLocations()
{
    static TSaverLocations locations;
    return locations;
}

TSaverSetting& ProcessSettings()
{
    static TSaverSetting settings;
    return settings;
}

}  // namespace imagesaver
