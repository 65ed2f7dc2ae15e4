#include "platform/sdl/sdl_desk_windows.h"

#include <gtest/gtest.h>

namespace imagesaver::sdl {
namespace {

const Rect kLeft{0, 0, 1024, 768}, kRight{1024, 0, 1824, 600}, kFarLeft{-800, 0, 0, 600};

struct DisplaysCase {
    std::vector<SdlDisplay> Displays;
    std::vector<std::string> Names;  // in SDL's order
};

TEST(MonitorsOf, NamesEachDisplayOnce)
{
    const DisplaysCase cases[] = {
        {{{"DUMMY0", kLeft}, {"DUMMY1", kRight}}, {"DUMMY0", "DUMMY1"}},
        // Two monitors of one model share SDL's name: the index tells them apart.
        {{{"DELL U2415", kLeft}, {"DELL U2415", kRight}}, {"DELL U2415 0", "DELL U2415 1"}},
        {{{"", kLeft}, {"HDMI-1", kRight}}, {"0", "HDMI-1"}},
        {{}, {}},
    };
    for (const DisplaysCase& c : cases) {
        std::vector<std::string> names;
        for (const MonitorArea& m : MonitorsOf(c.Displays)) names.push_back(m.Name);
        EXPECT_EQ(names, c.Names);
    }
}

// SDL lists the primary display first, wherever it is on the desktop; the desk
// keeps every display and puts the primary one first.
TEST(MonitorsOf, TheFirstDisplayIsThePrimaryOne)
{
    const std::vector<MonitorArea> desk =
        DeskLayout(MonitorsOf({{"DELL U2415", kRight}, {"DELL U2415", kFarLeft}, {"LG", kLeft}}));
    ASSERT_EQ(desk.size(), 3u);
    EXPECT_EQ(desk[0], (MonitorArea{"DELL U2415 0", kRight, true}));
    EXPECT_EQ(desk[1].Bounds, kFarLeft);
    EXPECT_EQ(desk[2].Bounds, kLeft);
    EXPECT_FALSE(desk[1].Primary || desk[2].Primary);
}

}  // namespace
}  // namespace imagesaver::sdl
