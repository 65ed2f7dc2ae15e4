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

SdlMonitorWindow::SdlMonitorWindow(SdlDeskWindows& desk, SdlServices& services, const FileSystem& files,
                                   const MonitorArea& monitor)
    : desk_(desk), window_(services, files, WindowDesign{.Kind = WindowKind::FullScreen, .Area = monitor.Bounds})
{
    desk_.open_.push_back(this);
    window_.ShowComponent = [this] { return control_; };
    window_.OnClose = [&desk] {
        if (desk.OnClose) desk.OnClose();
    };
}

SdlMonitorWindow::~SdlMonitorWindow() { std::erase(desk_.open_, this); }

std::vector<MonitorArea> SdlDeskWindows::Monitors()
{
    std::vector<SdlDisplay> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        const char* name = SDL_GetDisplayName(i);
        displays.push_back(SdlDisplay{name ? name : "", TRect{r.x, r.y, r.x + r.w, r.y + r.h}});
    }
    return MonitorsOf(displays);
}

std::unique_ptr<MonitorWindow> SdlDeskWindows::OpenWindow(const MonitorArea& monitor)
{
    auto window = std::make_unique<SdlMonitorWindow>(*this, services_, files_, monitor);
    SdlShowWindow& shown = window->Window();
    if (!shown) return nullptr;
    if (Meter && !metered_) {
        metered_ = true;
        shown.Meter = Meter;
        Meter->Renderer = shown.RendererName();
    }
    shown.Show();
    return window;
}

SdlShowWindow* SdlDeskWindows::WindowOf(uint32_t id) const
{
    for (SdlMonitorWindow* window : open_)
        if (window->Window().Id() == id) return &window->Window();
    return nullptr;
}

void SdlDeskWindows::Activate(const MonitorWindow& window) const
{
    for (SdlMonitorWindow* open : open_)
        if (open == &window) open->Window().Show();
}

void SdlDeskWindows::PaintInvalid() const
{
    for (SdlMonitorWindow* window : open_) window->Window().PaintInvalid();
}

void SdlDeskWindows::CloseForQuit() const
{
    for (SdlMonitorWindow* window : open_) window->Window().Quitting();
    if (!open_.empty()) open_.front()->Window().Close();
}

}  // namespace imagesaver::sdl
