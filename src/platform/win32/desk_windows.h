// The full-screen show's windows on Windows: the monitors from
// EnumDisplayMonitors and GetMonitorInfo (virtual-screen coordinates in
// physical pixels: the manifest makes the process per-monitor DPI aware, so
// no rectangle is scaled), and one FormWindow per monitor, a black topmost
// popup over the monitor's rectangle.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/form_window.h"
#include "slideshow/desk_show.h"

namespace imagesaver::win32 {

class Win32MonitorWindow final : public MonitorWindow {
public:
    Win32MonitorWindow(Win32Application& application, Win32Services& services, const MonitorArea& monitor,
                       std::function<void()> onClose, std::function<void()> onDisplayChange);

    HWND Hwnd() const { return form_.Hwnd(); }
    explicit operator bool() const { return static_cast<bool>(form_); }

    WindowHandle Handle() const override { return form_.Handle(); }
    bool Visible() const override { return form_.Visible(); }
    Rect ClientArea() const override { return form_.ClientArea(); }
    SlideShowPlatform Platform() override { return form_.Platform(); }
    void HideApplicationWindow() override { form_.HideApplicationWindow(); }
    void Close() override { form_.Close(); }
    void Hide() override { form_.Hide(); }
    void ShowInformation(const std::string& text) override { form_.ShowInformation(text); }
    void Cover(const Rect& bounds) override;
    void Paint(ShowControl* control) override { control_ = control; }
    void Activate() override { SetForegroundWindow(form_.Hwnd()); }

private:
    FormWindow form_;
    ShowControl* control_ = nullptr;
};

class Win32DeskWindows final : public DeskWindows {
public:
    // Posted to the application window when the monitors have changed.
    static constexpr UINT kDisplayChanged = WM_APP + 20;

    Win32DeskWindows(Win32Application& application, Win32Services& services)
        : application_(application), services_(services)
    {
    }

    std::vector<MonitorArea> Monitors() override;
    std::unique_ptr<MonitorWindow> OpenWindow(const MonitorArea& monitor) override;

    // A window is asked to close (the end of the whole show).
    std::function<void()> OnClose;

private:
    Win32Application& application_;
    Win32Services& services_;
};

}  // namespace imagesaver::win32
