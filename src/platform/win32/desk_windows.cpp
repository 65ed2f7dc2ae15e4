/*
 * Lists the monitors as MonitorArea records and opens one topmost popup FormWindow over each of
 * them. When enumeration yields nothing, a single primary area sized from the screen metrics is
 * returned instead. Each window passes its close request to the owner's OnClose and answers a
 * display change by posting kDisplayChanged to the application window. Cover moves a window
 * without activating it.
 */
#include "platform/win32/desk_windows.h"

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

namespace {

// The EnumDisplayMonitors callback; the LPARAM is the vector that Monitors passes in. A monitor
// whose info cannot be read is skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(MonitorArea{
            // rcMonitor's edges go straight into Rect as left, top, right and bottom, so right and
            // bottom stay exclusive.
            Narrow(info.szDevice), Rect{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

}  // namespace

Win32MonitorWindow::Win32MonitorWindow(Win32Application& application, Win32Services& services,
                                       const MonitorArea& monitor, std::function<void()> onClose,
                                       std::function<void()> onDisplayChange)
    : form_(application, services,
            FormDesign{"Screen Show", WS_POPUP, WS_EX_TOPMOST, nullptr,
                       RECT{monitor.Bounds.Left, monitor.Bounds.Top, monitor.Bounds.Right, monitor.Bounds.Bottom}})
{
    // When the form could not be created, no callbacks are set and nothing is shown; OpenWindow
    // then sees false and returns null.
    if (!form_) return;
    // Reads control_ at each paint, so the control last given to Paint is the one drawn.
    form_.PaintedControl = [this] { return control_; };
    form_.OnClose = std::move(onClose);
    form_.OnDisplayChange = std::move(onDisplayChange);
    ShowWindow(form_.Hwnd(), SW_SHOW);
}

void Win32MonitorWindow::Cover(const Rect& bounds)
{
    // Keeps the window topmost while resizing it to the bounds.
    SetWindowPos(form_.Hwnd(), HWND_TOPMOST, bounds.Left, bounds.Top, RectWidth(bounds), RectHeight(bounds),
                 SWP_NOACTIVATE);
}

std::vector<MonitorArea> Win32DeskWindows::Monitors()
{
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    // Falls back to the whole primary screen at the origin.
    if (monitors.empty())
        monitors.push_back(
            MonitorArea{"primary", Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true});
    return monitors;
}

std::unique_ptr<MonitorWindow> Win32DeskWindows::OpenWindow(const MonitorArea& monitor)
{
    // The handle is captured by value, so the callback does not need this object to post.
    const HWND application = application_.Window();
    auto window = std::make_unique<Win32MonitorWindow>(
        application_, services_, monitor,
        [this] {
            if (OnClose) OnClose();
        },
        // Sent to every window, inside its window procedure: the show follows
        // the monitors once the message loop has the posted note.
        [application] { PostMessageW(application, kDisplayChanged, 0, 0); });
    if (!*window) return nullptr;
    return window;
}

}  // namespace imagesaver::win32
