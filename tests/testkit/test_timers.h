// Timers on the test clock: nothing fires until the test moves time on.
#pragma once

#include <list>
#include <optional>

#include "base/timer.h"
#include "testkit/test_show_host.h"

namespace imagesaver::testkit {

class TestTimers final : public TimerService {
public:
    explicit TestTimers(TestClock& clock) : clock_(clock) {}
    std::unique_ptr<TimerSlot> CreateSlot(std::function<void()> tick) override;

    // Moves the clock on by `milliseconds`, firing each tick that falls due on
    // the way at its own time, earliest first (a slot armed by a tick fires in
    // the same call when it falls due before its end).
    void Advance(uint64_t milliseconds);
    // Milliseconds from now to the next due tick; nothing when no slot is armed.
    std::optional<uint64_t> NextDue() const;
    int ArmedCount() const;

private:
    class Slot;
    struct Entry {
        std::function<void()> tick;
        bool armed = false;
        uint64_t period = 0, due = 0;
    };
    TestClock& clock_;
    std::list<Entry> entries_;
};

}  // namespace imagesaver::testkit
