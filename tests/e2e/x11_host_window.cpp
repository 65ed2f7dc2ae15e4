// A plain X window for the Linux end-to-end test to hand to the saver, as a
// screen-saver daemon hands over its own: 400 x 300 at (100, 100), black.
// Prints the window's id in hex, then keeps the window until it is killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

int main()
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    Display* d = display.get();
    const Window window =
        XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 100, 400, 300, 0, 0, BlackPixel(d, DefaultScreen(d)));
    XStoreName(d, window, "Host Window");
    XMapWindow(d, window);
    XSync(d, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (XEvent event;;) XNextEvent(d, &event);
}
