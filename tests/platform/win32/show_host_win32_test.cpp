// The show control's transitions through the Win32 hand-over: the worker
// wakes the main thread's message loop, which runs its steps.
#include <gtest/gtest.h>

#include <random>

#include "platform/win32/win32_show_host.h"
#include "show/frame_pacer.h"
#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

// Runs the show control's transitions through the Win32 hand-over. Win32Host bundles a test
// parent, the hand-over, a clock and a pump built from the hand-over, and Host() passes all four
// to the control; pump is declared after main, so main exists when pump is built. Prepare gives
// the control a fixed 32 x 24 picture, a style and no delay. The tests then run the main thread's
// message loop until the control is idle, or stop it mid-transition.
struct Win32Host {
    testkit::TestParent parent;
    win32::Win32HandOver main;
    win32::Win32Clock clock;
    win32::Win32MessagePump pump{main};
    ShowHost Host() { return {parent, main, clock, pump}; }
};

// The main thread's message loop until `done`.
template <typename Done>
void RunMessageLoopUntil(Done done)
{
    MSG message;
    // done is checked before each blocking GetMessageW, so it is rechecked only after a message
    // arrives; WM_QUIT (0) or an error (-1) also ends the loop.
    while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Prepare(ShowControl& show, Win32Host& host)
{
    host.parent.control = &show;
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 32, 24);
    show.Picture().Assign(testkit::NumberedPicture(32, 24, 1));
    show.Style = 40;
    show.SetDelay(0);
}

TEST(Win32ShowHost, ThreadedTransitionRunsFromTheMessageLoop)
{
    Win32Host host;
    ShowControl show(host.Host());
    Prepare(show, host);
    std::vector<int> frames;
    int completions = 0;
    show.OnProgress = [&](ShowControl& s) { frames.push_back(s.Progress()); };
    show.OnComplete = [&](ShowControl&) { ++completions; };
    show.SetStep(10);
    show.Start();
    RunMessageLoopUntil([&] { return !show.Busy(); });
    EXPECT_EQ(frames, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(completions, 1);

    show.SetDelay(5);  // the in-line loop dispatches messages between frames
    show.Threaded = false;
    frames.clear();
    // Start returns only after the in-line transition has ended, so frames and completions are
    // checked without pumping.
    show.Start();
    EXPECT_EQ(frames.size(), 11u);  // 0 first: the frame goes back
    EXPECT_EQ(completions, 2);
}

TEST(Win32ShowHost, StopAndDestroyWaitForTheWorker)
{
    Win32Host host;
    int completions = 0;
    {
        ShowControl show(host.Host());
        Prepare(show, host);
        show.OnComplete = [&](ShowControl&) { ++completions; };
        show.SetDelay(2);
        show.SetStep(1);
        std::mt19937 random(5);
        for (int i = 0; i < 1000; ++i) {
            show.Start();
            const int messages = static_cast<int>(random() % 6);
            int seen = 0;
            // seen counts calls to done: with messages = 2 the third call is true, so at most two
            // messages are dispatched before Stop.
            RunMessageLoopUntil([&] { return seen++ >= messages || !show.Busy(); });
            const int before = completions;
            show.Stop();
            EXPECT_FALSE(show.Busy());
            // Hand-overs still queued after Stop are dispatched here, and none may fire
            // OnComplete.
            host.pump.ProcessMessages();
            EXPECT_EQ(completions, before);
        }
        // Left running, so the destructor has to wait for its worker.
        show.Start();
    }  // destroyed while its worker runs
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace imagesaver
