// The monitors the full-screen show covers, what a change of them does to its
// windows, and how the monitors' picture changes are spread over the interval.
#include "slideshow/monitor_layout.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// The monitor is not primary unless the flag is given.
MonitorArea Monitor(const char* name, Rect bounds, bool primary = false) { return {name, bounds, primary}; }

// Marks the primary with "*", so one string list checks both the order and which monitor is
// flagged.
std::vector<std::string> Names(const std::vector<MonitorArea>& monitors)
{
    std::vector<std::string> names;
    for (const MonitorArea& m : monitors) names.push_back(m.Name + (m.Primary ? "*" : ""));
    return names;
}

// Others follow by left edge, as B at x -1600 comes before C at x 2944; with no flag, the monitor
// at the origin becomes primary, else the first listed; with two flags, only the first keeps it.
TEST(DeskLayout, ThePrimaryFirstThenTheOthersByPosition)
{
    struct Case {
        const char* desk;
        std::vector<MonitorArea> listed;
        std::vector<std::string> expected;
    } cases[] = {
        {"one", {Monitor("A", {0, 0, 1920, 1080}, true)}, {"A*"}},
        {"two side by side",
         {Monitor("B", {1920, 0, 3840, 1080}), Monitor("A", {0, 0, 1920, 1080}, true)},
         {"A*", "B"}},
        {"one left of the primary, at negative x",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {-800, 0, 0, 600})},
         {"A*", "B"}},
        {"one above the primary",
         {Monitor("B", {0, -1080, 1920, 0}), Monitor("A", {0, 0, 1920, 1080}, true)},
         {"A*", "B"}},
        {"three of different sizes",
         {Monitor("C", {2944, 0, 4224, 1024}), Monitor("B", {-1600, -300, 0, 900}),
          Monitor("A", {0, 0, 2944, 1656}, true)},
         {"A*", "B", "C"}},
        {"none flagged: the one at the origin",
         {Monitor("B", {-800, 0, 0, 600}), Monitor("A", {0, 0, 1024, 768})},
         {"A*", "B"}},
        {"none flagged and none at the origin: the first listed",
         {Monitor("B", {100, 0, 900, 600}), Monitor("A", {-800, 0, 0, 600})},
         {"B*", "A"}},
        {"two flagged: the first",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {1024, 0, 1824, 600}, true)},
         {"A*", "B"}},
        {"an empty area and a repeated name left out",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {1024, 0, 1024, 600}),
          Monitor("A", {1024, 0, 1824, 600})},
         {"A*"}},
        {"none", {}, {}},
    };
    // A monitor with zero width, such as 1024 to 1024, is dropped, and so is a later monitor with
    // a name already taken.
    for (const Case& c : cases) EXPECT_EQ(Names(DeskLayout(c.listed)), c.expected) << c.desk;
}

// Reordering leaves each area as given: B keeps its negative corner and stays unflagged.
TEST(DeskLayout, KeepsEachMonitorsArea)
{
    const std::vector<MonitorArea> desk =
        DeskLayout({Monitor("B", {-800, -100, 0, 500}), Monitor("A", {0, 0, 1024, 768}, true)});
    ASSERT_EQ(desk.size(), 2u);
    EXPECT_EQ(desk[0].Bounds, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(desk[1].Bounds, (Rect{-800, -100, 0, 500}));
    EXPECT_FALSE(desk[1].Primary);
}

// Monitors are matched by name: Closed lists the names that are gone, Moved holds those whose area
// changed, and Added holds the new names, in layout order.
TEST(CompareLayouts, FollowsEachMonitorByName)
{
    const std::vector<MonitorArea> two =
        DeskLayout({Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {1024, 0, 1824, 600})});
    struct Case {
        const char* change;
        std::vector<MonitorArea> after;
        std::vector<std::string> closed, moved, added;
    } cases[] = {
        {"nothing", two, {}, {}, {}},
        {"one unplugged", {Monitor("A", {0, 0, 1024, 768}, true)}, {"B"}, {}, {}},
        {"a new resolution",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {1024, 0, 2304, 1024})},
         {},
         {"B"},
         {}},
        {"moved left of the primary",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {-800, 0, 0, 600})},
         {},
         {"B"},
         {}},
        {"a third plugged in",
         {Monitor("A", {0, 0, 1024, 768}, true), Monitor("B", {1024, 0, 1824, 600}), Monitor("C", {-640, 0, 0, 480})},
         {},
         {},
         {"C"}},
        {"the primary unplugged: the other is primary now, at the origin",
         {Monitor("B", {0, 0, 800, 600}, true)},
         {"A"},
         {"B"},
         {}},
    };
    for (const Case& c : cases) {
        // Both sides go through DeskLayout, so they are compared in the same order with the same
        // primary rule.
        const LayoutChange change = CompareLayouts(two, DeskLayout(c.after));
        EXPECT_EQ(change.Closed, c.closed) << c.change;
        std::vector<std::string> moved, added;
        for (const MonitorArea& m : change.Moved) moved.push_back(m.Name);
        for (const MonitorArea& m : change.Added) added.push_back(m.Name);
        EXPECT_EQ(moved, c.moved) << c.change;
        EXPECT_EQ(added, c.added) << c.change;
        // Empty holds only when nothing was closed, moved or added.
        EXPECT_EQ(change.Empty(), c.closed.empty() && c.moved.empty() && c.added.empty()) << c.change;
    }
}

// Each delay is interval times position over count, rounded down: 3 of 4 over 1000 gives 750.
TEST(StaggerDelay, AnEqualShareOfTheIntervalEach)
{
    struct Case {
        size_t position, count;
        uint32_t interval, expected;
    } cases[] = {
        {0, 1, 5000, 0},    {0, 2, 5000, 0}, {1, 2, 5000, 2500}, {1, 3, 6000, 2000},
        {2, 3, 6000, 4000}, {2, 3, 0, 0},    {3, 4, 1000, 750},  {1, 2, 4294967295u, 2147483647u},
    };
    // The last case, 4294967295 / 2, gives 2147483647, so the product must not wrap in 32 bits; a
    // zero interval or position 0 always gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(StaggerDelay(c.position, c.count, c.interval), c.expected) << c.position << " of " << c.count;
}

}  // namespace
}  // namespace imagesaver
