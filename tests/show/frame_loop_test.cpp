// The states of a transition: the frames it draws, how it ends, Manual, Stop
// and destruction, threaded (through the hand-over) and in-line.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "show/frame_pacer.h"
#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;
using testkit::TestShowHost;

// from, from + step, ... short of `to`, then `to`.
std::vector<int> Frames(int from, int step, int to)
{
    std::vector<int> values;
    for (int v = from; step > 0 ? v < to : v > to; v += step) values.push_back(v);
    values.push_back(to);
    return values;
}

struct Counters {
    std::vector<int> frames;
    int completions = 0;
};

void Watch(ShowControl& show, Counters& counters)
{
    show.OnProgress = [&counters](ShowControl& s) { counters.frames.push_back(s.Progress()); };
    show.OnComplete = [&counters](ShowControl&) { ++counters.completions; };
}

void SetUpShow(ShowControl& show, TestShowHost& host, bool threaded)
{
    host.parent.control = &show;
    show.SetAutoSize(false);
    show.Align = Alignment::Client;
    show.SetBounds(0, 0, 40, 30);
    show.Threaded = threaded;
    show.Style = 5;
    show.Picture().Assign(NumberedPicture(40, 30, 1));
}

class FrameLoopTest : public ::testing::TestWithParam<bool> {
protected:
    FrameLoopTest()
    {
        SetUpShow(show, host, GetParam());
        Watch(show, seen);
    }

    // Starts a transition and runs its steps until it ends or waits for manual steps.
    void RunTransition()
    {
        seen.frames.clear();
        show.Start();
        WaitIdle();
    }
    void WaitIdle()
    {
        host.main.WaitUntil([this] { return !show.Busy() || (show.Manual() && show.Pacer() == nullptr); });
    }

    TestShowHost host;
    ShowControl show{host.Host()};
    Counters seen;
};

INSTANTIATE_TEST_SUITE_P(Loops, FrameLoopTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Inline"; });

TEST_P(FrameLoopTest, StepsForwardAndBackward)
{
    show.SetStep(100);
    RunTransition();
    EXPECT_EQ(seen.frames, std::vector<int>{100});
    EXPECT_EQ(seen.completions, 1);
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(show.OldImage(), nullptr);
    EXPECT_EQ(show.NewImage(), nullptr);
    EXPECT_EQ(show.ScreenBitmap(), *show.Picture().Graphic());

    show.SetStep(3);
    RunTransition();  // forward after forward: frame 0 first, with the whole frame repainted
    std::vector<int> expected{0};
    for (int v : Frames(3, 3, 100)) expected.push_back(v);
    EXPECT_EQ(seen.frames, expected);
    EXPECT_EQ(seen.completions, 2);

    show.SetReverse(true);
    RunTransition();  // Progress is at 100 already: no frame is drawn there
    EXPECT_EQ(seen.frames, Frames(97, -3, 0));
    EXPECT_EQ(seen.completions, 3);
}

TEST_P(FrameLoopTest, FrameGoingBackRepaintsTheWholeFrame)
{
    show.SetStep(50);
    RunTransition();
    host.parent.invalidated.clear();
    RunTransition();
    ASSERT_FALSE(host.parent.invalidated.empty());
    EXPECT_EQ(host.parent.invalidated.front(), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(seen.frames, (std::vector<int>{0, 50, 100}));
}

TEST_P(FrameLoopTest, StartDoesNothingWithoutPictureOrWhileBusy)
{
    show.Picture().Assign(nullptr);
    show.Start();
    EXPECT_FALSE(show.Busy());
    show.Picture().Assign(NumberedPicture(40, 30, 2));
    show.SetManual(true);
    show.Start();
    ASSERT_TRUE(show.Busy());
    show.Start();
    EXPECT_TRUE(seen.frames.empty());
    show.Stop();
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(seen.completions, 0);
}

TEST_P(FrameLoopTest, ManualPausesAndResumes)
{
    show.OnProgress = [this](ShowControl& s) {
        seen.frames.push_back(s.Progress());
        if (s.Progress() == 20) s.SetManual(true);
    };
    RunTransition();
    EXPECT_EQ(seen.frames, Frames(4, 4, 20));
    EXPECT_TRUE(show.Busy());
    EXPECT_EQ(show.Pacer(), nullptr);
    EXPECT_NE(show.OldImage(), nullptr);

    show.SetProgress(50);
    show.SetProgress(100);  // reaching the end by hand ends nothing
    EXPECT_TRUE(show.Busy());
    show.SetProgress(50);
    seen.frames.clear();
    show.SetManual(false);
    WaitIdle();
    EXPECT_EQ(seen.frames, Frames(54, 4, 100));
    EXPECT_EQ(seen.completions, 1);
    EXPECT_FALSE(show.Busy());
}

TEST_P(FrameLoopTest, StopFromAStepHandlerEndsWithoutComplete)
{
    show.OnProgress = [this](ShowControl& s) {
        seen.frames.push_back(s.Progress());
        if (s.Progress() == 40) s.Stop();
    };
    RunTransition();
    EXPECT_EQ(seen.frames.back(), 40);
    EXPECT_FALSE(show.Busy());
    EXPECT_FALSE(show.Stopping());
    EXPECT_EQ(seen.completions, 0);
    EXPECT_EQ(show.ScreenBitmap().Width(), 40);  // the frame drawn last stays
}

TEST_P(FrameLoopTest, FailedStepEndsTheTransition)
{
    show.OnBeforeNewFrame = [](ShowControl& s, Bitmap24&, FrameCanvas&) {
        if (s.Progress() == 12) throw std::runtime_error("drawing failed");
    };
    if (GetParam()) {
        RunTransition();  // the failure reaches the worker, whose end still completes the transition
        EXPECT_EQ(seen.frames, Frames(4, 4, 8));
        EXPECT_EQ(seen.completions, 1);
    } else {
        EXPECT_THROW(show.Start(), std::runtime_error);
        EXPECT_EQ(seen.completions, 0);
        EXPECT_EQ(show.OldImage(), nullptr);
    }
    EXPECT_FALSE(show.Busy());
}

// Reversed, a transition runs its frames backwards from what is on screen and
// ends on the new picture; it never drops the picture it was started for.
TEST_P(FrameLoopTest, ReversedTransitionEndsOnTheNewPicture)
{
    show.SetReverse(true);
    show.SetStep(10);
    for (uint8_t style : {5, 58, 118, 119}) {
        SCOPED_TRACE(static_cast<int>(style));
        show.Style = style;
        const Bitmap24 first = NumberedPicture(40, 30, 1), second = NumberedPicture(40, 30, 2);
        show.Picture().Assign(&first);
        RunTransition();
        ASSERT_EQ(show.ScreenBitmap(), first);
        std::vector<Bitmap24> frames;
        show.OnProgress = [&](ShowControl& s) { frames.push_back(s.ScreenBitmap()); };
        show.Picture().Assign(&second);
        RunTransition();
        Watch(show, seen);
        ASSERT_EQ(frames.size(), 11u);     // Progress 100, 90, ..., 0
        EXPECT_EQ(frames.front(), first);  // it starts from what is on screen
        EXPECT_NE(frames[5], first);       // and runs the effect
        EXPECT_NE(frames[5], second);
        EXPECT_EQ(frames.back(), second);  // and ends on the new picture
        EXPECT_EQ(show.ScreenBitmap(), second);
        EXPECT_FALSE(show.Busy());
    }
}

TEST_P(FrameLoopTest, ReversedCutEndsAfterItsFirstFrame)
{
    show.Style = 0;
    RunTransition();
    EXPECT_EQ(seen.frames, std::vector<int>{100});
    show.SetReverse(true);
    RunTransition();
    EXPECT_EQ(seen.frames, std::vector<int>{100});
    EXPECT_EQ(seen.completions, 2);
    EXPECT_FALSE(show.Busy());
}

TEST_P(FrameLoopTest, ClearOnlyWhenIdle)
{
    show.SetManual(true);
    show.Start();
    show.SetProgress(30);
    show.Clear();
    EXPECT_FALSE(show.ScreenBitmap().Empty());
    show.Stop();
    host.parent.invalidated.clear();
    show.Clear();
    EXPECT_TRUE(show.ScreenBitmap().Empty());
    EXPECT_EQ(host.parent.invalidated, std::vector<Rect>{(Rect{0, 0, 40, 30})});
}

TEST(FrameLoopInline, StopFromAMessageHandlerEndsTheLoop)
{
    TestShowHost host;
    ShowControl show(host.Host());
    SetUpShow(show, host, false);
    Counters seen;
    Watch(show, seen);
    host.pump.onMessage = [&] {
        if (host.pump.dispatches == 20) show.Stop();
    };
    show.Start();  // returns once the loop has ended
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(seen.completions, 0);
    EXPECT_LT(seen.frames.back(), 100);
}

TEST(FrameLoopInline, WaitsMoreThanDelayBetweenFrames)
{
    TestShowHost host;
    ShowControl show(host.Host());
    SetUpShow(show, host, false);
    show.SetDelay(30);
    show.SetStep(50);
    std::vector<uint64_t> ticks;
    show.OnProgress = [&](ShowControl&) { ticks.push_back(host.clock.TickCount()); };
    show.Start();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1] - ticks[0], 35u);  // messages every 5 ms until more than 30 have passed
}

TEST(FrameLoopThreaded, SleepsForTheRestOfDelay)
{
    TestShowHost host;
    ShowControl show(host.Host());
    SetUpShow(show, host, true);
    show.SetDelay(30);
    show.SetStep(25);
    std::vector<uint64_t> ticks;
    show.OnProgress = [&](ShowControl&) {
        ticks.push_back(host.clock.TickCount());
        host.clock.Advance(7);  // a step that takes 7 ms
    };
    show.Start();
    host.main.WaitUntil([&] { return !show.Busy(); });
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 30u);
}

// The worker's steps keep to times one Delay apart, counted from the first
// frame: the first step waits a whole Delay, and a step that overruns its
// time is followed by the next at once, the ones after it a Delay apart again.
TEST(FrameLoopThreaded, StepsKeepToTimesOneDelayApart)
{
    struct Case {
        std::vector<uint64_t> stepCosts;  // the ms each step takes, in order
        std::vector<uint64_t> expected;   // each step's time after the first frame
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {30, 60, 90, 120}},
        {{7, 7, 7, 7}, {30, 60, 90, 120}},
        {{0, 45, 0, 0}, {30, 60, 105, 135}},
    };
    for (const Case& c : cases) {
        TestShowHost host;
        ShowControl show(host.Host());
        SetUpShow(show, host, true);
        show.SetDelay(30);
        show.SetStep(25);
        std::vector<uint64_t> ticks;
        show.OnProgress = [&](ShowControl&) {
            ticks.push_back(host.clock.TickCount());
            if (ticks.size() <= c.stepCosts.size()) host.clock.Advance(c.stepCosts[ticks.size() - 1]);
        };
        const uint64_t start = host.clock.TickCount();
        show.Start();
        host.main.WaitUntil([&] { return !show.Busy(); });
        ASSERT_EQ(ticks.size(), c.expected.size());
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - start, c.expected[i]) << "step " << i;
    }
}

TEST(FrameLoopThreaded, DestroyingWaitsForTheWorker)
{
    TestShowHost host;
    auto show = std::make_unique<ShowControl>(host.Host());
    SetUpShow(*show, host, true);
    Counters seen;
    Watch(*show, seen);
    show->Start();
    host.main.WaitUntil([&] { return seen.frames.size() >= 3; });
    show.reset();
    EXPECT_EQ(seen.completions, 0);
    EXPECT_FALSE(host.main.HasPending());
}

TEST(FrameLoopThreaded, StopWaitsForTheWorker)
{
    TestShowHost host;
    ShowControl show(host.Host());
    SetUpShow(show, host, true);
    Counters seen;
    Watch(show, seen);
    show.Start();
    host.main.WaitUntil([&] { return seen.frames.size() >= 2; });
    show.Stop();
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(show.Pacer(), nullptr);
    EXPECT_EQ(seen.completions, 0);
    const size_t drawn = seen.frames.size();
    host.main.RunPending();
    EXPECT_EQ(seen.frames.size(), drawn);
}

}  // namespace
}  // namespace imagesaver
