// The records every part of a running saver shares: set once at start-up,
// read directly afterwards (only the settings dialog changes the settings,
// just before it writes them).
#pragma once

#include "settings/locations.h"
#include "settings/saver_settings.h"
#include "startup/run_mode.h"

namespace imagesaver {

RunModeValues& ProcessRunMode();
SaverLocations& ProcessLocations();
SaverSettings& ProcessSettings();

}  // namespace imagesaver
