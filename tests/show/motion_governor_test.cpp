#include "show/motion_governor.h"

#include <gtest/gtest.h>

#include <vector>

namespace imagesaver {
namespace {

// Frame periods against a 20 ms display period and 500 ms of patience.
TEST(MotionGovernor, StopsOnlyAfterLateFramesLastLongerThanItsPatience)
{
    struct Case {
        const char* what;
        std::vector<double> periods;
        bool moving;
    };
    const std::vector<double> lateRun(12, 45.0);  // 540 ms of frames 45 ms apart
    std::vector<double> interrupted(lateRun.begin(), lateRun.begin() + 10);
    interrupted.push_back(20);
    interrupted.insert(interrupted.end(), lateRun.begin(), lateRun.begin() + 10);
    const Case cases[] = {
        {"frames in time", std::vector<double>(500, 20.0), true},
        {"jitter within half a period", std::vector<double>(500, 29.0), true},
        {"one long stall then frames in time", {900, 20, 20}, true},
        {"a few long stalls in a row", {400, 400, 400}, true},
        {"late frames for 540 ms", lateRun, false},
        {"late runs of 450 ms broken by a frame in time", interrupted, true},
    };
    for (const Case& c : cases) {
        MotionGovernor governor(20, 500);
        for (double period : c.periods) governor.FrameCame(period);
        EXPECT_EQ(governor.Moving(), c.moving) << c.what;
    }
}

}  // namespace
}  // namespace imagesaver
