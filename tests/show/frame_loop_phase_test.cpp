// The frame loop's phases as one table: Start, Stop and SetManual called from
// every place a program can call them, threaded and in-line, and what each
// leaves once the loop has settled: Busy, the phase, how often OnComplete
// ran, and never more than one worker stepping.
#include <gtest/gtest.h>

#include <functional>

#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using Phase = ShowControl::Phase;
using testkit::NumberedPicture;
using testkit::TestShowHost;

enum class Place {
    Idle,              // no transition
    Paused,            // under Manual, between frames set by hand
    PausedStep,        // under Manual, inside the step of a frame set by hand
    FirstStep,         // inside the frame Start draws before it animates
    Running,           // between frames: a message of the in-line loop, the main thread beside the worker
    Step,              // inside a step of the running loop
    EndingWorker,      // after the step that set Manual, before the worker's end has run
    EndingWorkerStep,  // inside the step that set Manual, after setting it
};
constexpr const char* kPlaceNames[] = {"idle",    "paused", "paused step",   "first step",
                                       "running", "step",   "ending worker", "ending worker's step"};

enum class Call { Start, Stop, ManualOn, ManualOff };
constexpr const char* kCallNames[] = {"Start", "Stop", "SetManual(true)", "SetManual(false)"};

struct Row {
    Place place;
    Call call;
    bool busy;  // afterwards; Busy means Paused, else Idle
    int completions;
};

constexpr Row kRows[] = {
    {Place::Idle, Call::Start, false, 1},
    {Place::Idle, Call::Stop, false, 0},
    {Place::Idle, Call::ManualOn, false, 0},
    {Place::Idle, Call::ManualOff, false, 0},
    {Place::Paused, Call::Start, true, 0},
    {Place::Paused, Call::Stop, false, 0},
    {Place::Paused, Call::ManualOn, true, 0},
    {Place::Paused, Call::ManualOff, false, 1},
    {Place::PausedStep, Call::Start, true, 0},
    {Place::PausedStep, Call::Stop, false, 0},
    {Place::PausedStep, Call::ManualOn, true, 0},
    {Place::PausedStep, Call::ManualOff, false, 1},
    {Place::FirstStep, Call::Start, false, 1},
    {Place::FirstStep, Call::Stop, false, 0},
    {Place::FirstStep, Call::ManualOn, true, 0},
    {Place::FirstStep, Call::ManualOff, false, 1},
    {Place::Running, Call::Start, false, 1},
    {Place::Running, Call::Stop, false, 0},
    {Place::Running, Call::ManualOn, true, 0},
    {Place::Running, Call::ManualOff, false, 1},
    {Place::Step, Call::Start, false, 1},
    {Place::Step, Call::Stop, false, 0},
    {Place::Step, Call::ManualOn, true, 0},
    {Place::Step, Call::ManualOff, false, 1},
    {Place::EndingWorker, Call::Start, true, 0},
    {Place::EndingWorker, Call::Stop, false, 0},
    {Place::EndingWorker, Call::ManualOn, true, 0},
    {Place::EndingWorker, Call::ManualOff, false, 1},
    {Place::EndingWorkerStep, Call::Start, true, 0},
    {Place::EndingWorkerStep, Call::Stop, false, 0},
    {Place::EndingWorkerStep, Call::ManualOn, true, 0},
    {Place::EndingWorkerStep, Call::ManualOff, false, 1},
};

void Make(ShowControl& show, Call call)
{
    switch (call) {
        case Call::Start:
            show.Start();
            break;
        case Call::Stop:
            show.Stop();
            break;
        case Call::ManualOn:
            show.SetManual(true);
            break;
        case Call::ManualOff:
            show.SetManual(false);
            break;
    }
}

// One row on a fresh control: a 25-frame transition with the call made at
// frame 5 (Progress 20), or at the first frame drawn for the first-step rows.
class PhaseRun {
public:
    PhaseRun(const Row& row, bool threaded) : row_(row)
    {
        host_.parent.control = &show_;
        show_.SetAutoSize(false);
        show_.SetBounds(0, 0, 40, 30);
        show_.Picture().Assign(NumberedPicture(40, 30, 1));
        show_.Threaded = threaded;
        show_.Style = 5;
        show_.OnProgress = [this](ShowControl&) { Stepped(); };
        show_.OnComplete = [this](ShowControl&) { ++completions_; };
    }

    void Run()
    {
        switch (row_.place) {
            case Place::Idle:
                CallOnce();
                break;
            case Place::Paused:
                show_.SetManual(true);
                show_.Start();
                show_.SetProgress(20);
                CallOnce();
                break;
            case Place::PausedStep:
                show_.SetManual(true);
                show_.Start();
                callAt_ = frames_ + 1;
                show_.SetProgress(20);
                break;
            case Place::FirstStep:
                show_.SetReverse(true);  // from 100: Start draws the first frame before it animates
                callAt_ = 1;
                show_.Start();
                break;
            case Place::Running:
                host_.pump.onMessage = [this] {
                    if (frames_ >= 5) CallOnce();
                };
                StartAndCallAtFifthFrame();
                break;
            case Place::Step:
                callAt_ = 5;
                show_.Start();
                break;
            case Place::EndingWorker:
                manualAt_ = 5;
                StartAndCallAtFifthFrame();
                break;
            case Place::EndingWorkerStep:
                manualAt_ = callAt_ = 5;
                show_.Start();
                break;
        }
        host_.main.WaitUntil([this] { return Settled(); });
        ASSERT_TRUE(called_);
        EXPECT_EQ(show_.Busy(), row_.busy);
        EXPECT_EQ(show_.LoopPhase(), row_.busy ? Phase::Paused : Phase::Idle);
        EXPECT_EQ(completions_, row_.completions);
        EXPECT_EQ(show_.Pacer(), nullptr);
        EXPECT_EQ(show_.LiveWorkers(), 0);
        EXPECT_TRUE(show_.SelfCheck());
    }

private:
    // The threaded loop runs on while the main thread waits for its fifth frame.
    void StartAndCallAtFifthFrame()
    {
        show_.Start();
        if (!show_.Threaded) return;
        host_.main.WaitUntil([this] { return frames_ >= 5; });
        CallOnce();
    }

    void Stepped()
    {
        ++frames_;
        EXPECT_TRUE(show_.SelfCheck()) << "frame " << frames_;
        EXPECT_LE(show_.LiveWorkers(), 1);
        if (frames_ == manualAt_) show_.SetManual(true);
        if (frames_ == callAt_) CallOnce();
    }

    void CallOnce()
    {
        if (called_) return;
        called_ = true;
        Make(show_, row_.call);
        EXPECT_TRUE(show_.SelfCheck());
        EXPECT_LE(show_.LiveWorkers(), 1);
    }

    bool Settled() const { return show_.LoopPhase() == Phase::Idle || show_.LoopPhase() == Phase::Paused; }

    const Row& row_;
    TestShowHost host_;
    ShowControl show_{host_.Host()};
    int frames_ = 0, completions_ = 0;
    int callAt_ = -1, manualAt_ = -1;
    bool called_ = false;
};

class FrameLoopPhaseTest : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Loops, FrameLoopPhaseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Inline"; });

TEST_P(FrameLoopPhaseTest, EveryCallFromEveryPlace)
{
    const bool threaded = GetParam();
    for (const Row& row : kRows) {
        const bool needsWorker = row.place == Place::EndingWorker || row.place == Place::EndingWorkerStep;
        if (needsWorker && !threaded) continue;
        SCOPED_TRACE(::testing::Message()
                     << kCallNames[static_cast<int>(row.call)] << " from " << kPlaceNames[static_cast<int>(row.place)]);
        PhaseRun(row, threaded).Run();
    }
}

}  // namespace
}  // namespace imagesaver
