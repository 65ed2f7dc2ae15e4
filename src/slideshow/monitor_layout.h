// The monitors of one desk as the full-screen show sees them, and what a
// change of them (a monitor plugged in or out, a new resolution) means for
// the show's windows.
//
// A monitor is an area of the virtual desktop in physical pixels: the
// primary one starts at (0, 0), a monitor left of it or above it has negative
// coordinates. Its name is the platform's for it ("\\.\DISPLAY2" on Windows,
// a display's index or name elsewhere) and stays the same while it is plugged
// in, whatever its resolution; the show follows a monitor by its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace imagesaver {

struct MonitorArea {
    std::string Name;
    Rect Bounds;
    bool Primary = false;

    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// The monitors the show covers, from the platform's list: empty areas and
// repeated names left out, exactly one primary (the first one flagged, or the
// monitor at the desktop's origin, or the first one when none is), the primary
// first and the others by position, left to right and then top to bottom.
std::vector<MonitorArea> DeskLayout(std::vector<MonitorArea> monitors);

// What becomes of the windows of `before` (a DeskLayout) when the monitors
// are `after` (another DeskLayout), monitor by monitor, matched by name.
struct LayoutChange {
    std::vector<std::string> Closed;  // monitors gone: their windows close
    std::vector<MonitorArea> Moved;   // monitors whose area or primary flag changed, as they are now
    std::vector<MonitorArea> Added;   // monitors new to the show: a window each
    bool Empty() const { return Closed.empty() && Moved.empty() && Added.empty(); }
};
LayoutChange CompareLayouts(const std::vector<MonitorArea>& before, const std::vector<MonitorArea>& after);

// How much later than the desk's first window the window at `position` of
// `count` changes its picture: an equal share of the interval each, so the
// monitors do not change at the same moment. Nothing for the first window,
// one window, or an interval of none.
uint32_t StaggerDelay(size_t position, size_t count, uint32_t intervalMilliseconds);

}  // namespace imagesaver
