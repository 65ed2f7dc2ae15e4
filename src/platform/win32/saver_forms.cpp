#include "platform/win32/saver_forms.h"

#include "platform/host.h"
#include "platform/win32/background_music.h"
#include "platform/win32/form_window.h"
#include "platform/win32/saver_system.h"
#include "platform/win32/win32_window_handle.h"
#include "slideshow/full_screen_window.h"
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

void RunFullscreenShow(const SaverSettings& settings, const TRunModeValues& mode)
{
    Win32Application application;
    Win32Services services;
    Win32SaverSystem system(mode.ParentWindow);
    Win32BackgroundMusic music(settings, services.timers);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    FormWindow window(application, services, FormDesign{"Screen Show", WS_POPUP, WS_EX_TOPMOST, nullptr, screen});
    if (!window) return;
    FullScreenWindow form(window, system, music, settings, services.timers, ProcessRandom(), HostClockSeed());
    window.ShowComponent = [&form]() -> ShowControl* { return form.Runner() ? &form.Runner()->Show() : nullptr; };
    window.OnClose = [&form] { form.FormClose(); };
    application.OnMessage = [&form](const MSG& message) { return form.HandleInput(InputOf(message)); };
    ShowWindow(window.Hwnd(), SW_SHOW);
    form.FormShow();
    application.Run();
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
