// One window as a whole desk: a window of its own or one another program
// hands over is the desk's only monitor, the window's client area, and the
// desk hands out that one window. The window keeps its own place and size
// (its owner or the user moves it): the desk follows the area, never covers.
#pragma once

#include <memory>
#include <vector>

#include "slideshow/desk_show.h"

namespace imagesaver {

class SingleWindowDesk final : public DeskWindows {
public:
    // `window` outlives the desk and the show over it.
    explicit SingleWindowDesk(MonitorWindow& window) : window_(window) {}

    // One primary monitor, named "window", of the window's client area.
    std::vector<MonitorArea> Monitors() override;
    // The window itself, while it is not already handed out.
    std::unique_ptr<MonitorWindow> OpenWindow(const MonitorArea& monitor) override;

private:
    class Lease;

    MonitorWindow& window_;
    bool leased_ = false;
};

}  // namespace imagesaver
