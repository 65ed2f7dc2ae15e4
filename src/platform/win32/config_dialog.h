// The settings dialog on Win32: a borderless 442 x 342 window over its
// artwork, moved by dragging the artwork, with standard controls in their
// flat look bound to the dialog model. OK copies the controls into the
// settings record and writes the settings file, the Pictures page's list as
// its whole [Pictures] section; a file that cannot be written is reported and
// the dialog stays open.
#pragma once

#include "settings/locations.h"
#include "settings/saver_settings.h"
#include "slideshow/back_end.h"

namespace imagesaver::win32 {

// Runs the dialog until OK (after saving) or Cancel.
void RunSettingsDialog(const BackEnd& host, SaverSettings& settings, const SaverLocations& locations);

}  // namespace imagesaver::win32
