// The full-screen show on SDL: a window with its own show on every display
// (DeskShow over SdlDeskWindows), over one set of services, one music and one
// set of exit rules, until the desk closes.
#pragma once

#include "platform/sdl/show_run.h"

namespace imagesaver::sdl {

// Runs the desk's show until it closes (by input as the settings allow, the
// window manager, or SIGINT/SIGTERM); 0 then, 1 when it could not start (said
// on stderr). The displays give the windows; `run.Design` is not looked at.
int RunDeskShow(const ShowRun& run);

}  // namespace imagesaver::sdl
