// A form: a window whose client area hosts one show control, painted from
// the control's PaintBuffer through a frame surface (one BitBlt per paint). Closing runs the
// form's close handler, then destroys the window; the main form's end ends
// the message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/frame_surface.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_show_host.h"
#include "platform/win32/win32_timers.h"
#include "platform/win32/win32_window_handle.h"
#include "platform/win32/window_class.h"
#include "slideshow/back_end.h"
#include "slideshow/saver_window.h"

namespace imagesaver::win32 {

// The main thread's services, one of each for the process, over the host's.
struct Win32Services {
    explicit Win32Services(const BackEnd& host) : host(host) {}

    const BackEnd& host;
    Win32HandOver handOver;
    Win32Clock clock;
    Win32MessagePump pump{handOver};
    Win32Timers timers;
};

struct FormDesign {
    std::string caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // a child window's parent; top-level forms are owned by the application window
    RECT bounds{0, 0, 0, 0};
};

class FormWindow final : public SaverWindow {
public:
    FormWindow(Win32Application& application, Win32Services& services, const FormDesign& design);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Hwnd() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }

    // The show control the form paints, once it exists.
    std::function<ShowControl*()> PaintedControl;
    // Runs when the window is asked to close, before it goes.
    std::function<void()> OnClose;
    // Runs when the monitors have changed (WM_DISPLAYCHANGE), inside the window procedure.
    std::function<void()> OnDisplayChange;

    WindowHandle Handle() const override { return ToWindowHandle(window_); }
    bool Visible() const override { return window_ && IsWindowVisible(window_); }
    Rect ClientArea() const override;
    SlideShowPlatform Platform() override;
    void HideApplicationWindow() override { application_.HideWindow(); }
    void Close() override;
    void Hide() override { ShowWindow(window_, SW_HIDE); }
    void ShowInformation(const std::string& text) override;

private:
    friend struct ObjectWindowProc<FormWindow>;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Resized();

    Win32Application& application_;
    Win32Services& services_;
    HWND window_ = nullptr;  // owned until destroyed by closing
    std::unique_ptr<Win32ControlParent> parent_;
    std::unique_ptr<FrameSurface> frame_;  // the window's last frame, made at its size on the first paint
    bool closing_ = false;
};

}  // namespace imagesaver::win32
