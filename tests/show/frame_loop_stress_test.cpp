// Many threaded transitions started, paused and stopped at random moments:
// none hangs, none completes after Stop, and every worker is gone at the end.
#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <thread>

#include "show/show_control.h"
#include "transitions/style_count.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;
using testkit::TestShowHost;

TEST(FrameLoopStress, StartAndStopAtRandomMoments)
{
    TestShowHost host;
    std::mt19937 random(20261213);
    constexpr int kStarts = 1000;
    std::vector<int> completionsOf(kStarts, 0);  // OnComplete calls per Start
    int current = -1;
    bool stopped = false, completedAfterStop = false;
    {
        ShowControl show(host.Host());
        host.parent.control = &show;
        show.SetAutoSize(false);
        show.SetBounds(0, 0, 16, 12);
        show.Picture().Assign(NumberedPicture(16, 12, 3));
        show.OnComplete = [&](ShowControl&) {
            ++completionsOf[static_cast<size_t>(current)];
            if (stopped) completedAfterStop = true;
        };
        for (int i = 0; i < kStarts; ++i) {
            current = i;
            show.Style = static_cast<uint8_t>(random() % kStyleCount);
            show.SetStep(static_cast<int32_t>(1 + random() % 40));
            show.SetReverse(random() % 4 == 0);
            show.SetDelay(static_cast<uint16_t>(random() % 3));
            stopped = false;
            show.Start();
            const int steps = static_cast<int>(random() % 12);
            for (int s = 0; s < steps; ++s) {
                host.main.RunPending();
                if (random() % 3 == 0) std::this_thread::yield();
                if (random() % 50 == 0) show.SetManual(!show.Manual());
            }
            if (show.Manual() && random() % 2 == 0) show.SetManual(false);
            const bool wasBusy = show.Busy();
            stopped = true;
            show.Stop();
            EXPECT_FALSE(show.Busy());
            EXPECT_EQ(show.Pacer(), nullptr);
            host.main.RunPending();
            if (!wasBusy) stopped = false;
            show.SetManual(false);
            // A transition that ended by itself completed once; one stopped on its way, never.
            EXPECT_EQ(completionsOf[static_cast<size_t>(i)], wasBusy ? 0 : 1) << "start " << i;
        }
    }
    EXPECT_FALSE(completedAfterStop);
    EXPECT_FALSE(host.main.HasPending());
}

}  // namespace
}  // namespace imagesaver
