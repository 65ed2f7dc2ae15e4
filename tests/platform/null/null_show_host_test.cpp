// The show's host without a window system: the parent's invalid area, the
// pump's timers and hand-overs, and a whole transition run on it.
#include "platform/null/null_show_host.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

// The parent invalidates {10, 10, 20, 20}, then {0, 15, 5, 30} once a handler is set; as left,
// top, right, bottom their union is {0, 10, 20, 30}. The second UpdateNow paints nothing because
// the area was cleared.
TEST(NullControlParent, HandsTheUnionOfTheInvalidAreasToOnPaintOnce)
{
    null::NullControlParent parent;
    std::vector<Rect> painted;
    parent.InvalidateRect({10, 10, 20, 20});
    parent.UpdateNow();  // nothing paints yet: the area stays invalid
    parent.OnPaint = [&](const Rect& area) { painted.push_back(area); };
    parent.InvalidateRect({0, 15, 5, 30});
    parent.UpdateNow();
    parent.UpdateNow();
    EXPECT_EQ(painted, (std::vector<Rect>{{0, 10, 20, 30}}));
    EXPECT_EQ(parent.InvalidArea(), Rect{});
}

// Only the slot armed for 10 ms is due after the clock moves 10; the one armed for 20 must not
// fire.
TEST(NullMessagePump, FiresTheDueTicksThenRunsTheWaitingHandOvers)
{
    testkit::TestClock clock;
    null::NullTimers timers(clock);
    QueuedHandOver main;
    null::NullMessagePump pump(main, timers);
    std::string ran;
    auto due = timers.CreateSlot([&] { ran += "tick "; });
    auto later = timers.CreateSlot([&] { ran += "later "; });
    due->Arm(10);
    later->Arm(20);
    clock.Advance(10);
    // The loop waits until the hand-over is pending, so the ProcessMessages below finds it; the
    // expected order puts the tick before the step.
    std::thread worker([&] { main.Synchronize([&] { ran += "step "; }); });
    while (!main.HasPending()) std::this_thread::yield();
    pump.ProcessMessages();
    // Joined only after ProcessMessages, so the worker's Synchronize has had its step run.
    worker.join();
    EXPECT_EQ(ran, "tick step ");
}

class NullShowHostTest : public ::testing::TestWithParam<bool> {};

// The parameter sets show.Threaded, and the suffix names each run.
INSTANTIATE_TEST_SUITE_P(Loops, NullShowHostTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Inline"; });

TEST_P(NullShowHostTest, RunsATransitionToItsEndAndPaintsItThroughOnPaint)
{
    null::NullShowHost host;
    ShowControl show(host.Host());
    int paints = 0;
    host.parent.OnPaint = [&](const Rect& area) {
        ++paints;
        show.HandlePaint(area);
    };
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 40, 30);
    show.Threaded = GetParam();
    show.Style = 5;
    show.SetStep(25);
    show.SetDelay(0);
    const Bitmap24 picture = testkit::NumberedPicture(40, 30, 1);
    show.Picture().Assign(&picture);
    show.Start();
    // Waits on the main hand-over until the show reports it is no longer busy.
    host.main.WaitUntil([&] { return !show.Busy(); });
    EXPECT_GT(paints, 0);
    ASSERT_EQ(show.PaintBuffer().Width(), 40);
    // A 40-pixel row of 24-bit pixels is 120 bytes, and every row of the paint buffer must equal
    // the picture's row, so the transition ends on the whole picture.
    for (int32_t y = 0; y < 30; ++y)
        ASSERT_EQ(std::vector<uint8_t>(show.PaintBuffer().Row(y), show.PaintBuffer().Row(y) + 120),
                  std::vector<uint8_t>(picture.Row(y), picture.Row(y) + 120))
            << "row " << y;
}

}  // namespace
}  // namespace imagesaver
