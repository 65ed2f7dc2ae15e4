// Main-thread timers.
//
// A Timer fires its OnTimer event every Interval milliseconds while it is
// Enabled, always on the main thread, from the message loop. An Interval of 0
// never fires, enabled or not. Enabling a timer, or changing the Interval of
// an enabled one, starts its period afresh. Disabling it cancels a tick that
// is due but not yet delivered. OnTimer may enable, disable or change the
// timer that is firing.
//
// The platform gives the ticks through a TimerService: on Windows a window
// timer of the message loop, in tests a clock the test moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace imagesaver {

// One armed-or-not platform timer; destroying it disarms it.
class TimerSlot {
public:
    virtual ~TimerSlot() = default;
    // Fires the slot's tick every `milliseconds` (> 0) from now on, replacing any earlier arming.
    virtual void Arm(uint32_t milliseconds) = 0;
    virtual void Disarm() = 0;
};

class TimerService {
public:
    virtual ~TimerService() = default;
    // A disarmed slot whose ticks call `tick` on the main thread.
    virtual std::unique_ptr<TimerSlot> CreateSlot(std::function<void()> tick) = 0;
};

class Timer {
public:
    Timer(TimerService& service, std::function<void()> onTimer);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t milliseconds);

private:
    void Update();

    std::function<void()> onTimer_;
    std::unique_ptr<TimerSlot> slot_;
    bool enabled_ = false;
    uint32_t interval_ = 1000;
};

}  // namespace imagesaver
