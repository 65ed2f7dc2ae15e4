// Window timers through a real message loop: ticks come from dispatched
// WM_TIMER messages, a disabled timer is silent, interval 0 never fires.
#include <gtest/gtest.h>

#include "platform/win32/win32_timers.h"

namespace imagesaver::win32 {
namespace {

// Dispatches messages for `milliseconds`.
void RunLoopFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

TEST(Win32Timers, TicksUntilDisabledFromItsOwnTick)
{
    Win32Timers service;
    int ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(service, [&] {
        if (++ticks == 3) timer->SetEnabled(false);
    });
    timer->SetInterval(20);
    timer->SetEnabled(true);
    RunLoopFor(600);
    EXPECT_EQ(ticks, 3);
}

TEST(Win32Timers, IntervalZeroAndDestroyedTimersStaySilent)
{
    Win32Timers service;
    int ticks = 0;
    Timer zero(service, [&] { ++ticks; });
    zero.SetInterval(0);
    zero.SetEnabled(true);
    {
        Timer gone(service, [&] { ++ticks; });
        gone.SetInterval(10);
        gone.SetEnabled(true);
    }
    RunLoopFor(200);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace imagesaver::win32
