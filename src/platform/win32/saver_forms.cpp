#include "platform/win32/saver_forms.h"

#include "platform/host.h"
#include "platform/win32/background_music.h"
#include "platform/win32/desk_windows.h"
#include "platform/win32/form_window.h"
#include "platform/win32/saver_system.h"
#include "platform/win32/win32_window_handle.h"
#include "slideshow/desk_show.h"
#include "slideshow/preview_window.h"

namespace imagesaver::win32 {

namespace {

constexpr UINT kScreenSave = 0xF140;  // SC_SCREENSAVE
constexpr int kPreviewWidth = 517, kPreviewHeight = 392;

SaverInput InputOf(const MSG& message)
{
    switch (message.message) {
        case WM_KEYDOWN:
            return SaverInput::KeyDown;
        case WM_SYSKEYDOWN:
            return SaverInput::SysKeyDown;
        case WM_SYSCOMMAND:
            return (message.wParam & 0xFFF0) == kScreenSave ? SaverInput::ScreenSaveCommand : SaverInput::Other;
        case WM_MOUSEMOVE:
            return SaverInput::MouseMove;
        case WM_LBUTTONDOWN:
            return SaverInput::LeftButtonDown;
        case WM_RBUTTONDOWN:
            return SaverInput::RightButtonDown;
        default:
            return SaverInput::Other;
    }
}

}  // namespace

// One window per monitor, each with its own show (DeskShow); every queued
// message goes to the desk's exit rules first, whichever window it is for.
void RunFullscreenShow(const SaverSettings& settings, const TRunModeValues& mode)
{
    Win32Application application;
    Win32Services services;
    Win32SaverSystem system(mode.ParentWindow);
    Win32BackgroundMusic music(settings, services.timers);
    Win32DeskWindows windows(application, services);
    DeskShow desk(windows, system, music, settings, services.timers, ProcessRandom(), HostClockSeed());
    windows.OnClose = [&desk] { desk.FormClose(); };
    auto activatePrimary = [&desk] {
        if (desk.WindowCount() > 0) SetForegroundWindow(ToHwnd(desk.Window(0).Handle()));
    };
    application.OnMessage = [&desk, &activatePrimary](const MSG& message) {
        if (message.message == Win32DeskWindows::kDisplayChanged) {
            desk.DisplayChanged();
            activatePrimary();
            return true;
        }
        return desk.HandleInput(InputOf(message));
    };
    // WM_DISPLAYCHANGE is the system's word that the monitors changed; Wine
    // does not send it when an X output goes or changes, so the monitors are
    // also looked at every second (a list that has not changed changes nothing).
    TTimer monitorCheck(services.timers, [&desk, &activatePrimary] {
        const size_t windows = desk.WindowCount();
        desk.DisplayChanged();
        if (desk.WindowCount() != windows) activatePrimary();
    });
    monitorCheck.SetInterval(kMonitorCheckInterval);
    if (desk.FormShow()) {
        activatePrimary();
        monitorCheck.SetEnabled(true);
        application.Run();
    }
    monitorCheck.SetEnabled(false);
    application.OnMessage = nullptr;
}

void RunPreview(const SaverSettings& settings, const TRunModeValues& mode)
{
    Win32Application application;
    Win32Services services;
    const HWND parent = ToHwnd(mode.ParentWindow);  // none: a top-level window
    if (parent && !IsWindow(parent)) return;        // the host's preview box is already gone
    const DWORD style = WS_OVERLAPPEDWINDOW | (parent ? WS_CHILD : 0);
    FormWindow window(
        application, services,
        FormDesign{"PreviewForm", style, 0, parent, RECT{100, 100, 100 + kPreviewWidth, 100 + kPreviewHeight}});
    if (!window) return;
    if (parent) {
        RECT client{}, own{}, host{};
        GetClientRect(window.Hwnd(), &client);
        GetWindowRect(window.Hwnd(), &own);
        GetWindowRect(parent, &host);
        const PreviewPlacement p = PlacePreview(client.right, client.bottom, own.right - own.left, own.bottom - own.top,
                                                TRect{host.left, host.top, host.right, host.bottom});
        MoveWindow(window.Hwnd(), p.Left, p.Top, p.Width, p.Height, FALSE);
    }
    PreviewWindow form(window, settings);
    window.ShowComponent = [&form]() -> ShowControl* { return form.Runner() ? &form.Runner()->Show() : nullptr; };
    ShowWindow(window.Hwnd(), SW_SHOW);
    form.FormShow();
    application.Run();
}

}  // namespace imagesaver::win32
