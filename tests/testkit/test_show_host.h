// A deterministic host for the show control: a clock the test moves (a
// worker's sleep moves it too, so no test waits for real time), recorded
// invalidations and paints, and a message pump the test scripts.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "base/hand_over.h"
#include "platform/null/null_control_parent.h"
#include "show/show_control.h"

namespace imagesaver::testkit {

class TestParent final : public ControlParent {
public:
    TestParent();
    void InvalidateRect(const Rect& area) override;
    // Paints the pending invalid area through the control, as a parent's WM_PAINT does.
    void UpdateNow() override;
    bool Designing() const override { return designing; }

    ShowControl* control = nullptr;
    bool designing = false;
    std::vector<Rect> invalidated;  // every InvalidateRect, in order
    std::vector<Rect> painted;      // the control areas painted, in order

private:
    null::NullControlParent window_;  // the invalid area, painted by UpdateNow
};

class TestClock final : public ThreadClock {
public:
    uint64_t TickCount() override { return now_.load(); }
    void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
    void Advance(uint64_t milliseconds) { now_ += milliseconds; }

private:
    std::atomic<uint64_t> now_{100000};
};

class TestPump final : public MessagePump {
public:
    TestPump(QueuedHandOver& main, TestClock& clock) : main_(main), clock_(clock) {}
    // Runs the pending hand-overs, then the scripted message, and moves the clock on by `tick`.
    void ProcessMessages() override;

    std::function<void()> onMessage;
    uint64_t tick = 5;
    int dispatches = 0;

private:
    QueuedHandOver& main_;
    TestClock& clock_;
};

struct TestShowHost {
    TestParent parent;
    QueuedHandOver main;
    TestClock clock;
    TestPump pump{main, clock};
    ShowHost Host() { return {parent, main, clock, pump}; }
};

// A picture of the given size whose every pixel tells its place and `seed`.
Bitmap24 NumberedPicture(int32_t width, int32_t height, uint8_t seed);

}  // namespace imagesaver::testkit
