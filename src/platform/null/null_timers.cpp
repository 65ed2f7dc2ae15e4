/*
 * Keeps every timer as an entry in a list owned by NullTimers; the Slot handed out reaches its
 * entry by iterator, arms or disarms it, and erases it when destroyed. FireDue reads the clock
 * once and calls FireNext until nothing armed is due; each call takes the earliest armed entry,
 * moves its due time on, then runs its tick.
 */
#include "platform/null/null_timers.h"

#include <algorithm>

namespace imagesaver::null {

namespace {

// The armed entry that falls due first; the first of equals.
template <class Entries>
auto* EarliestArmed(Entries& entries)
{
    // The type comes from entries.front(), so a const list (as in NextDue) yields a const Entry
    // pointer.
    decltype(&entries.front()) earliest = nullptr;
    for (auto& e : entries)
        if (e.Armed && (!earliest || e.Due < earliest->Due)) earliest = &e;
    return earliest;
}

}  // namespace

class NullTimers::Slot final : public TimerSlot {
public:
    // A std::list iterator stays valid while other entries are added or erased, so each slot keeps
    // pointing at its own entry.
    Slot(NullTimers& owner, std::list<Entry>::iterator entry) : owner_(owner), entry_(entry) {}
    ~Slot() override { owner_.entries_.erase(entry_); }
    void Arm(uint32_t milliseconds) override
    {
        entry_->Armed = true;
        entry_->Period = milliseconds;
        entry_->Due = owner_.clock_.TickCount() + milliseconds;
    }
    void Disarm() override { entry_->Armed = false; }

private:
    NullTimers& owner_;
    std::list<Entry>::iterator entry_;
};

std::unique_ptr<TimerSlot> NullTimers::CreateSlot(std::function<void()> tick)
{
    entries_.push_back(Entry{std::move(tick)});
    return std::make_unique<Slot>(*this, std::prev(entries_.end()));
}

void NullTimers::FireDue()
{
    const uint64_t now = clock_.TickCount();
    while (FireNext(now)) {
    }
}

bool NullTimers::FireNext(uint64_t time)
{
    Entry* next = EarliestArmed(entries_);
    if (!next || next->Due > time) return false;
    next->Due += next->Period;
    // Example: period 100, due 1000; at time 1050 it becomes 1100, but at 1250 that 1100 is
    // already past, so it becomes 1350.
    if (next->Due <= time) next->Due = time + next->Period;
    const std::function<void()> tick = next->Tick;  // the tick may destroy its slot
    tick();
    return true;
}

std::optional<uint64_t> NullTimers::NextDue() const
{
    const Entry* earliest = EarliestArmed(entries_);
    if (!earliest) return std::nullopt;
    return earliest->Due;
}

int NullTimers::ArmedCount() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Armed; }));
}

}  // namespace imagesaver::null
