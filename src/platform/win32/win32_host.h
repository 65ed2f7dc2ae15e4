// The Windows back end's entry, and the host's facts the shell itself asks for.
#pragma once

#include <string>

#include "slideshow/back_end.h"

namespace imagesaver::win32 {

// Full path of the running executable.
std::string ExecutablePath();

// "win32": always available; fills the host (the show's part is Win32Show's).
extern const BackEndEntry kWin32BackEnd;

}  // namespace imagesaver::win32
