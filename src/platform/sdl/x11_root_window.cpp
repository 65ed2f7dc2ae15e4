/*
 * Opens a short-lived Xlib connection to the default display, reads the default screen's root
 * window, and closes the connection as its owner goes out of scope.
 */
#include "platform/sdl/x11_root_window.h"

#include <X11/Xlib.h>

#include <memory>

namespace imagesaver::sdl {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

}  // namespace

uint64_t X11RootWindow()
{
    const DisplayConnection display(XOpenDisplay(nullptr));
    return display ? DefaultRootWindow(display.get()) : 0;
}

}  // namespace imagesaver::sdl
