// The full-screen show's windows on SDL: the monitors are SDL's displays
// (their bounds in desktop pixels; SDL lists the primary display first), and
// one SdlShowWindow per monitor, full screen and borderless over the
// monitor's bounds. The desk knows its open windows by SDL's window id, so
// the event loop can hand each window its own events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_show_window.h"
#include "slideshow/desk_show.h"

namespace imagesaver::sdl {

// One display as SDL reports it.
struct SdlDisplay {
    std::string Name;  // SDL_GetDisplayName's, empty when it has none
    Rect Bounds;
};

// The monitors of SDL's display list, in its order: each named by its display
// name, or by its index where the name is missing or shared with another
// display; the first display is the primary one.
std::vector<MonitorArea> MonitorsOf(const std::vector<SdlDisplay>& displays);

class SdlDeskWindows;

class SdlMonitorWindow final : public MonitorWindow {
public:
    SdlMonitorWindow(SdlDeskWindows& desk, const MonitorArea& monitor);
    ~SdlMonitorWindow() override;
    SdlMonitorWindow(const SdlMonitorWindow&) = delete;
    SdlMonitorWindow& operator=(const SdlMonitorWindow&) = delete;

    SdlShowWindow& Window() { return window_; }

    WindowHandle Handle() const override { return window_.Handle(); }
    bool Visible() const override { return window_.Visible(); }
    Rect ClientArea() const override { return window_.ClientArea(); }
    SlideShowPlatform Platform() override { return window_.Platform(); }
    void HideApplicationWindow() override {}
    void Close() override { window_.Close(); }
    void Hide() override { window_.Hide(); }
    void ShowInformation(const std::string& text) override { window_.ShowInformation(text); }
    void Cover(const Rect& bounds) override { window_.Cover(bounds); }
    void Paint(ShowControl* control) override { window_.Paint(control); }
    void Activate() override { window_.Activate(); }

private:
    SdlDeskWindows& desk_;
    SdlShowWindow window_;
};

class SdlDeskWindows final : public DeskWindows {
public:
    // `files` reads the pictures, `host` draws the captions; they and the services outlive the windows.
    SdlDeskWindows(SdlServices& services, const FileSystem& files, const BackEnd& host)
        : services_(services), files_(files), host_(host)
    {
    }

    std::vector<MonitorArea> Monitors() override;
    std::unique_ptr<MonitorWindow> OpenWindow(const MonitorArea& monitor) override;

    // Takes `window`, made by its owner, among the open windows (a desk of one
    // window): its events, paints and close go as those of the desk's own.
    void Adopt(SdlShowWindow& window);
    // The open window with SDL's window id `id`, or nullptr.
    SdlShowWindow* WindowOf(uint32_t id) const;
    // Paints whatever is invalid in every open window.
    void PaintInvalid() const;
    // The process is told to end: the windows close without a closing text.
    void CloseForQuit() const;

    // A window is asked to close (the end of the whole show).
    std::function<void()> OnClose;
    // Told about the paints of the first window opened (the primary monitor's), when set.
    FrameMeter* Meter = nullptr;

private:
    friend class SdlMonitorWindow;

    void Measure(SdlShowWindow& window);

    SdlServices& services_;
    const FileSystem& files_;
    const BackEnd& host_;
    std::vector<SdlShowWindow*> open_;
    bool metered_ = false;
};

}  // namespace imagesaver::sdl
