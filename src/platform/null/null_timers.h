// Main-thread timers without a window system: each armed slot falls due on
// a clock, and its tick fires when the main thread asks for the ticks that
// are due (the null message pump does, on every ProcessMessages).
#pragma once

#include <list>
#include <optional>

#include "base/timer.h"
#include "show/show_host.h"

namespace imagesaver::null {

// Must outlive its slots.
class NullTimers final : public TimerService {
public:
    explicit NullTimers(ThreadClock& clock) : clock_(clock) {}
    NullTimers(const NullTimers&) = delete;
    NullTimers& operator=(const NullTimers&) = delete;

    std::unique_ptr<TimerSlot> CreateSlot(std::function<void()> tick) override;

    // Fires every tick due now, earliest first; a slot that has fallen more
    // than a period behind fires once, as a window timer does.
    void FireDue();
    // Fires the earliest tick due at or before `time` (on the clock) and
    // returns true; false when none is due. Its slot falls due again one
    // period after its due time, or one period after `time` when that is
    // already past. Slots due at the same time fire in the order they were
    // created.
    bool FireNext(uint64_t time);
    // The clock time the earliest armed slot falls due; nothing when none is armed.
    std::optional<uint64_t> NextDue() const;
    int ArmedCount() const;

private:
    class Slot;
    struct Entry {
        std::function<void()> Tick;
        bool Armed = false;
        uint64_t Period = 0, Due = 0;
    };
    ThreadClock& clock_;
    std::list<Entry> entries_;
};

}  // namespace imagesaver::null
