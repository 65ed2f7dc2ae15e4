// The root window of the X display the program runs on, for -root without a
// daemon's window. Through Xlib: SDL does not name the root window.
#pragma once

#include <cstdint>

namespace imagesaver::sdl {

// The default screen's root window; 0 when there is no X display.
uint64_t X11RootWindow();

}  // namespace imagesaver::sdl
