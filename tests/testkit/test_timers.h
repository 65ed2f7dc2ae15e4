// Timers on the test clock: nothing fires until the test moves time on.
#pragma once

#include <optional>

#include "platform/null/null_timers.h"
#include "testkit/test_show_host.h"

namespace imagesaver::testkit {

class TestTimers final : public TimerService {
public:
    explicit TestTimers(TestClock& clock) : clock_(clock), timers_(clock) {}
    std::unique_ptr<TimerSlot> CreateSlot(std::function<void()> tick) override
    {
        return timers_.CreateSlot(std::move(tick));
    }

    // Moves the clock on by `milliseconds`, firing each tick that falls due on
    // the way at its own time, earliest first (a slot armed by a tick fires in
    // the same call when it falls due before its end).
    void Advance(uint64_t milliseconds);
    // Milliseconds from now to the next due tick; nothing when no slot is armed.
    std::optional<uint64_t> NextDue() const;
    int ArmedCount() const { return timers_.ArmedCount(); }

private:
    TestClock& clock_;
    null::NullTimers timers_;
};

}  // namespace imagesaver::testkit
