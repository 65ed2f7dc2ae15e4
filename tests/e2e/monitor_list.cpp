// Prints the monitors as the saver sees them (EnumDisplayMonitors), one line
// each: "monitor NAME LEFT TOP RIGHT BOTTOM PRIMARY", then the rectangle of each
// visible window titled "Screen Show": "window LEFT TOP RIGHT BOTTOM".
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
    MONITORINFOEXA info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        std::printf("monitor %s %ld %ld %ld %ld %d\n", info.szDevice, r.left, r.top, r.right, r.bottom,
                    (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
    }
    return TRUE;
}

BOOL CALLBACK PrintShowWindow(HWND window, LPARAM)
{
    char title[64] = {};
    GetWindowTextA(window, title, sizeof(title));
    RECT r{};
    if (lstrcmpA(title, "Screen Show") == 0 && IsWindowVisible(window) && GetWindowRect(window, &r))
        std::printf("window %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return TRUE;
}

}  // namespace

int main()
{
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    EnumWindows(PrintShowWindow, 0);
    return 0;
}
