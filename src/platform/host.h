// The host platform a program is built for: its files, the settings file's
// store, where the installation is recorded, caption text, its own picture
// formats, its library loader and the process's facts. The one answer given
// at link time: the back ends that run without a window system of their own
// (the null back end) take their host from whichever platform they are built
// on. Each host folder (posix/, win32/) implements it once.
#pragma once

#include "slideshow/back_end.h"

namespace imagesaver {

// Fills every host member of `backEnd` (all but Name).
void FillHostBackEnd(BackEnd& backEnd);

}  // namespace imagesaver
