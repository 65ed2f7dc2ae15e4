#include "testkit/test_timers.h"

namespace imagesaver::testkit {

class TestTimers::Slot final : public TimerSlot {
public:
    Slot(TestTimers& owner, std::list<Entry>::iterator entry) : owner_(owner), entry_(entry) {}
    ~Slot() override { owner_.entries_.erase(entry_); }
    void Arm(uint32_t milliseconds) override
    {
        entry_->armed = true;
        entry_->period = milliseconds;
        entry_->due = owner_.clock_.TickCount() + milliseconds;
    }
    void Disarm() override { entry_->armed = false; }

private:
    TestTimers& owner_;
    std::list<Entry>::iterator entry_;
};

std::unique_ptr<TimerSlot> TestTimers::CreateSlot(std::function<void()> tick)
{
    entries_.push_back(Entry{std::move(tick)});
    return std::make_unique<Slot>(*this, std::prev(entries_.end()));
}

void TestTimers::Advance(uint64_t milliseconds)
{
    const uint64_t end = clock_.TickCount() + milliseconds;
    for (;;) {
        Entry* next = nullptr;
        for (Entry& e : entries_)
            if (e.armed && e.due <= end && (!next || e.due < next->due)) next = &e;
        if (!next) break;
        const uint64_t now = clock_.TickCount();  // a tick may have moved the clock past a due time
        if (next->due > now) clock_.Advance(next->due - now);
        next->due += next->period;
        const std::function<void()> tick = next->tick;  // the tick may destroy its slot
        tick();
    }
    if (end > clock_.TickCount()) clock_.Advance(end - clock_.TickCount());
}

std::optional<uint64_t> TestTimers::NextDue() const
{
    std::optional<uint64_t> due;
    for (const Entry& e : entries_)
        if (e.armed && (!due || e.due < *due)) due = e.due;
    if (due) return *due - clock_.TickCount();
    return due;
}

int TestTimers::ArmedCount() const
{
    int n = 0;
    for (const Entry& e : entries_) n += e.armed ? 1 : 0;
    return n;
}

}  // namespace imagesaver::testkit
