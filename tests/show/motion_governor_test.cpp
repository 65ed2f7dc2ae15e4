/*
 * Tests that MotionGovernor, fed each frame's drawing time against a 20 ms period and 500 ms of
 * patience, stops moving only after a run of slow frames lasts past that patience; single stalls
 * and runs broken by an in-time frame keep it moving.
 */
#include "show/motion_governor.h"

#include <gtest/gtest.h>

#include <vector>

namespace imagesaver {
namespace {

// Frames' drawing times against a 20 ms display period and 500 ms of patience.
TEST(MotionGovernor, StopsOnlyAfterSlowFramesLastLongerThanItsPatience)
{
    struct Case {
        const char* what;
        std::vector<double> costs;
        bool moving;
    };
    // Twelve frames of 45 ms make 540 ms, past the 500 ms patience.
    const std::vector<double> slowRun(12, 45.0);  // 540 ms of frames taking 45 ms each
    // Ten slow frames (450 ms), one at exactly the 20 ms period, then ten more, so neither run
    // reaches 500 ms.
    std::vector<double> interrupted(slowRun.begin(), slowRun.begin() + 10);
    interrupted.push_back(20);
    interrupted.insert(interrupted.end(), slowRun.begin(), slowRun.begin() + 10);
    const Case cases[] = {
        {"frames in time", std::vector<double>(500, 20.0), true},
        {"one long stall then frames in time", {900, 5, 5}, true},
        {"a few long stalls in a row", {400, 400, 400}, true},
        {"slow frames for 540 ms", slowRun, false},
        {"slow runs of 450 ms broken by a frame in time", interrupted, true},
    };
    for (const Case& c : cases) {
        // A fresh governor per case, so no slow run carries over.
        MotionGovernor governor(20, 500);
        for (double cost : c.costs) governor.FrameTook(cost);
        EXPECT_EQ(governor.Moving(), c.moving) << c.what;
    }
}

}  // namespace
}  // namespace imagesaver
