// Timers without a window system: which ticks fire when the main thread asks,
// in what order, and when each slot falls due again.
#include "platform/null/null_timers.h"

#include <gtest/gtest.h>

#include <string>

#include "base/timer.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

class NullTimersTest : public ::testing::Test {
protected:
    // A slot whose ticks append `name` to `fired`.
    std::unique_ptr<TimerSlot> Slot(const std::string& name)
    {
        return timers.CreateSlot([this, name] { fired += name; });
    }
    testkit::TestClock clock;
    const uint64_t start = clock.TickCount();
    null::NullTimers timers{clock};
    std::string fired;
};

TEST_F(NullTimersTest, FiresTheDueTicksEarliestFirstAndEqualsInCreationOrder)
{
    auto a = Slot("a"), b = Slot("b"), c = Slot("c"), d = Slot("d");
    a->Arm(30);
    b->Arm(10);
    c->Arm(20);
    d->Arm(10);
    clock.Advance(9);
    timers.FireDue();
    EXPECT_EQ(fired, "");
    clock.Advance(6);
    timers.FireDue();
    EXPECT_EQ(fired, "bd");
    EXPECT_EQ(timers.NextDue(), start + 20);
    clock.Advance(5);
    timers.FireDue();
    EXPECT_EQ(fired, "bdbcd");  // b, c and d all due at 20
    EXPECT_EQ(timers.ArmedCount(), 4);
}

TEST_F(NullTimersTest, FallsDueAgainOnePeriodAfterItsDueTimeOrAfterALateFiring)
{
    struct Case {
        uint64_t late;  // how far past its due time the tick is fired
        uint64_t nextDue;
    } cases[] = {{0, 20}, {4, 20}, {9, 20}, {10, 30}, {35, 55}};
    for (const Case& c : cases) {
        fired.clear();
        const uint64_t armedAt = clock.TickCount();
        auto slot = Slot("x");
        slot->Arm(10);
        clock.Advance(10 + c.late);
        timers.FireDue();
        EXPECT_EQ(fired, "x") << "late " << c.late;  // once, however late
        EXPECT_EQ(timers.NextDue(), armedAt + c.nextDue) << "late " << c.late;
    }
}

TEST_F(NullTimersTest, DisarmingRearmingAndDestroyingASlot)
{
    auto kept = Slot("k");
    auto disarmed = Slot("d");
    kept->Arm(10);
    disarmed->Arm(10);
    clock.Advance(5);
    kept->Arm(10);  // the period starts afresh
    clock.Advance(5);
    disarmed->Disarm();
    timers.FireDue();
    EXPECT_EQ(fired, "");
    EXPECT_EQ(timers.ArmedCount(), 1);
    clock.Advance(5);
    timers.FireDue();
    EXPECT_EQ(fired, "k");
    kept.reset();
    EXPECT_EQ(timers.ArmedCount(), 0);
    EXPECT_EQ(timers.NextDue(), std::nullopt);
}

TEST_F(NullTimersTest, ATimerMayDisableOrDestroyItselfFromItsTick)
{
    int ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(timers, [&] {
        if (++ticks == 2) timer.reset();
    });
    timer->SetInterval(10);
    timer->SetEnabled(true);
    for (int i = 0; i < 5; ++i) {
        clock.Advance(10);
        timers.FireDue();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timers.ArmedCount(), 0);
}

}  // namespace
}  // namespace imagesaver
