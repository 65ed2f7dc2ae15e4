// A show on SDL: SDL's video started, the show's back end filled (SdlShow),
// and the desk's show run over it until it closes. The program's main
// decides which window: every display, a window of its own, or another
// program's (the screen-saver daemon's).
#pragma once

#include "platform/sdl/sdl_back_end.h"

namespace imagesaver::sdl {

// Hints given before SDL starts its video subsystem; `exitRules` as in ShowRun.
void SetVideoHints(bool exitRules);

// Runs the show until it closes (by input as the settings allow, the window
// manager, or SIGINT/SIGTERM); 0 then, 1 when it could not start (said on stderr).
int RunShow(const BackEnd& host, const ShowRun& run);

}  // namespace imagesaver::sdl
