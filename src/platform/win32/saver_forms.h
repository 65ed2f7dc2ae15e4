// The windows of the run modes that show pictures: the full-screen show and
// the preview. Each runs the message loop until its window is gone.
#pragma once

#include "settings/saver_settings.h"
#include "slideshow/back_end.h"
#include "startup/run_mode.h"

namespace imagesaver::win32 {

void RunFullscreenShow(const BackEnd& host, const SaverSettings& settings, const RunModeValues& mode);
void RunPreview(const BackEnd& host, const SaverSettings& settings, const RunModeValues& mode);

}  // namespace imagesaver::win32
