// One show in one window on SDL: the window, the full-screen window's rules
// over it (where input may end the show), the music, and SDL's event loop
// until the window closes. The program's main decides which window.
#pragma once

#include "base/files/file_system.h"
#include "platform/sdl/frame_meter.h"
#include "platform/sdl/sdl_show_window.h"
#include "settings/saver_settings.h"

namespace imagesaver::sdl {

struct ShowRun {
    const SaverSettings& Settings;
    const FileSystem& Files;  // the pictures' and the music's paths
    WindowDesign Design;
    bool ExitRules = true;  // false: the window is the daemon's, and no input ends the show
    FrameMeter* Meter = nullptr;
};

// Hints given before SDL starts its video subsystem; `exitRules` as in ShowRun.
void SetVideoHints(bool exitRules);

// Runs the show until its window closes (by input as the settings allow, the
// window manager, or SIGINT/SIGTERM); 0 then, 1 when it could not start (said on stderr).
// One window, whatever its kind: the full-screen show over every display is RunDeskShow's.
int RunShow(const ShowRun& run);

}  // namespace imagesaver::sdl
