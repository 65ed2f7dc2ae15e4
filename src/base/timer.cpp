#include "base/timer.h"

namespace imagesaver {

// Timer keeps enabled and interval itself and arms or disarms its slot when either changes. The
// tick re-checks both, so a tick already queued after disabling does nothing.
Timer::Timer(TimerService& service, std::function<void()> onTimer) : onTimer_(std::move(onTimer))
{
    slot_ = service.CreateSlot([this] {
        if (enabled_ && interval_ > 0 && onTimer_) onTimer_();
    });
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(uint32_t milliseconds)
{
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Update();
}

void Timer::Update()
{
    if (enabled_ && interval_ > 0)
        slot_->Arm(interval_);
    else
        slot_->Disarm();
}

}  // namespace imagesaver
