/*
 * Lists SDL's displays as monitors and opens a full-screen SdlShowWindow for each one. Every
 * window joins open_ when it is constructed and leaves when it is destroyed. So the id lookup, the
 * paint pass and the quit pass only see live windows.
 */
#include "platform/sdl/sdl_desk_windows.h"

#include <algorithm>

namespace imagesaver::sdl {

namespace {

// The display's name, or its index where it has none or shares it with another display.
std::string MonitorName(const std::vector<SdlDisplay>& displays, size_t i)
{
    const std::string& name = displays[i].Name;
    const std::string index = std::to_string(i);
    if (name.empty()) return index;
    const auto named =
        std::count_if(displays.begin(), displays.end(), [&](const SdlDisplay& d) { return d.Name == name; });
    // Two displays both named "DP" at positions 0 and 1 become "DP 0" and "DP 1"; a unique name
    // stays bare.
    return named > 1 ? name + " " + index : name;
}

}  // namespace

std::vector<MonitorArea> MonitorsOf(const std::vector<SdlDisplay>& displays)
{
    std::vector<MonitorArea> monitors;
    for (size_t i = 0; i < displays.size(); ++i)
        monitors.push_back(MonitorArea{MonitorName(displays, i), displays[i].Bounds, i == 0});
    return monitors;
}

SdlMonitorWindow::SdlMonitorWindow(SdlDeskWindows& desk, const MonitorArea& monitor)
    : desk_(desk),
      window_(desk.services_, desk.files_, desk.host_,
              WindowDesign{.Kind = WindowKind::FullScreen, .Area = monitor.Bounds})
{
    desk_.Adopt(window_);
}

// Removing the window by pointer keeps WindowOf from returning a destroyed window.
SdlMonitorWindow::~SdlMonitorWindow() { std::erase(desk_.open_, &window_); }

std::vector<MonitorArea> SdlDeskWindows::Monitors()
{
    std::vector<SdlDisplay> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // A display whose bounds cannot be read is skipped, so the later displays take lower
        // indices in the names.
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        const char* name = SDL_GetDisplayName(i);
        // Width and height become right and bottom edges: x 1920 and w 1920 give a right edge of
        // 3840.
        displays.push_back(SdlDisplay{name ? name : "", Rect{r.x, r.y, r.x + r.w, r.y + r.h}});
    }
    return MonitorsOf(displays);
}

std::unique_ptr<MonitorWindow> SdlDeskWindows::OpenWindow(const MonitorArea& monitor)
{
    auto window = std::make_unique<SdlMonitorWindow>(*this, monitor);
    SdlShowWindow& shown = window->Window();
    // A failed window is destroyed by the unique_ptr, which takes it out of open_, and nullptr is
    // returned.
    if (!shown) return nullptr;
    shown.Show();
    return window;
}

void SdlDeskWindows::Adopt(SdlShowWindow& window)
{
    open_.push_back(&window);
    window.OnClose = [this] {
        if (OnClose) OnClose();
    };
    // Only a window that opened is measured.
    if (window) Measure(window);
}

void SdlDeskWindows::Measure(SdlShowWindow& window)
{
    // metered_ lets only the first measured window report to the meter.
    if (!Meter || metered_) return;
    metered_ = true;
    window.Meter = Meter;
    Meter->Renderer = window.RendererName();
    Meter->FrameWidth = RectWidth(window.ClientArea());
    Meter->FrameHeight = RectHeight(window.ClientArea());
}

SdlShowWindow* SdlDeskWindows::WindowOf(uint32_t id) const
{
    for (SdlShowWindow* window : open_)
        if (window->Id() == id) return window;
    return nullptr;
}

void SdlDeskWindows::PaintInvalid() const
{
    for (SdlShowWindow* window : open_) window->PaintInvalid();
}

void SdlDeskWindows::CloseForQuit() const
{
    for (SdlShowWindow* window : open_) window->Quitting();
    // Closing one window is enough, since any window's close reaches OnClose, which ends the whole
    // show.
    if (!open_.empty()) open_.front()->Close();
}

}  // namespace imagesaver::sdl
