/*
 * Cleans the platform's monitor list into one desk layout, compares two layouts monitor by monitor
 * by name, and spreads the windows' picture changes over the interval by their position.
 */
#include "slideshow/monitor_layout.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace imagesaver {

std::vector<MonitorArea> DeskLayout(std::vector<MonitorArea> monitors)
{
    std::vector<MonitorArea> desk;
    std::unordered_set<std::string> names;
    for (MonitorArea& m : monitors)
        if (!IsEmptyRect(m.Bounds) && names.insert(m.Name).second) desk.push_back(std::move(m));
    if (desk.empty()) return desk;
    auto primary = std::find_if(desk.begin(), desk.end(), [](const MonitorArea& m) { return m.Primary; });
    if (primary == desk.end())
        primary = std::find_if(desk.begin(), desk.end(),
                               [](const MonitorArea& m) { return m.Bounds.Left == 0 && m.Bounds.Top == 0; });
    if (primary == desk.end()) primary = desk.begin();
    // All flags are cleared first, so exactly one primary remains even when several monitors
    // arrive flagged.
    for (MonitorArea& m : desk) m.Primary = false;
    primary->Primary = true;
    // The primary is swapped to the front and only the rest are sorted. Names are unique by now,
    // so (Left, Top, Name) gives a total order that does not depend on the input order.
    std::iter_swap(desk.begin(), primary);
    std::sort(desk.begin() + 1, desk.end(), [](const MonitorArea& a, const MonitorArea& b) {
        return std::tie(a.Bounds.Left, a.Bounds.Top, a.Name) < std::tie(b.Bounds.Left, b.Bounds.Top, b.Name);
    });
    return desk;
}

LayoutChange CompareLayouts(const std::vector<MonitorArea>& before, const std::vector<MonitorArea>& after)
{
    LayoutChange change;
    auto named = [](const std::vector<MonitorArea>& list, const std::string& name) {
        return std::find_if(list.begin(), list.end(), [&](const MonitorArea& m) { return m.Name == name; });
    };
    for (const MonitorArea& old : before) {
        const auto now = named(after, old.Name);
        if (now == after.end())
            change.Closed.push_back(old.Name);
        else if (*now != old)
            change.Moved.push_back(*now);
    }
    for (const MonitorArea& now : after)
        if (named(before, now.Name) == before.end()) change.Added.push_back(now);
    return change;
}

uint32_t StaggerDelay(size_t position, size_t count, uint32_t intervalMilliseconds)
{
    if (count < 2 || position == 0) return 0;
    // Interval 3000 with count 3 gives 0, 1000 and 2000 for positions 0, 1 and 2. The 64-bit
    // product cannot overflow before the division, and positions past the count wrap around.
    return static_cast<uint32_t>(static_cast<uint64_t>(intervalMilliseconds) * (position % count) / count);
}

}  // namespace imagesaver
