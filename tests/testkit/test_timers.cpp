/*
 * Drives the null timers from the test clock, stepping the clock to each due time before that tick
 * fires.
 */
#include "testkit/test_timers.h"

namespace imagesaver::testkit {

void TestTimers::Advance(uint64_t milliseconds)
{
    const uint64_t end = clock_.TickCount() + milliseconds;
    for (std::optional<uint64_t> due = timers_.NextDue(); due && *due <= end; due = timers_.NextDue()) {
        const uint64_t now = clock_.TickCount();  // a tick may have moved the clock past a due time
        if (*due > now) clock_.Advance(*due - now);
        timers_.FireNext(*due);
    }
    // Ends the step exactly at end, unless the ticks fired on the way already moved the clock past
    // it.
    if (end > clock_.TickCount()) clock_.Advance(end - clock_.TickCount());
}

std::optional<uint64_t> TestTimers::NextDue() const
{
    const std::optional<uint64_t> due = timers_.NextDue();
    if (!due) return due;
    return *due - clock_.TickCount();
}

}  // namespace imagesaver::testkit
