#pragma once

#include <ostream>

#include "settings/locations.h"
#include "settings/saver_setting.h"

namespace imagesaver {

// The saver author's view of a loaded saver: the locations, every stored
// field as Key=Value (written fields in write order, then the others), the
// enabled transition styles and the five media lists.
void WriteSettingsReport(std::ostream& out, const TSaverLocations& locations, const TSaverSetting& record,
                         bool settingsFileFound);

}  // namespace imagesaver
