// The main thread's services on SDL, one of each for the process: the
// hand-over wakes SDL's event loop with a user event, the timers fall due on
// the monotonic clock and fire from the loop (which sleeps in
// SDL_WaitEventTimeout until the next one is due), and the pump dispatches
// SDL's pending events, the due timers and the hand-overs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "base/hand_over.h"
#include "platform/null/null_clock.h"
#include "platform/null/null_timers.h"
#include "show/show_host.h"

namespace imagesaver::sdl {

// Must be constructed on the main thread after SDL's video subsystem.
class SdlHandOver final : public QueuedHandOver {
public:
    explicit SdlHandOver(uint32_t wakeEvent) : wakeEvent_(wakeEvent) {}

protected:
    void PostWake() override;

private:
    uint32_t wakeEvent_;
};

class SdlEventLoop final : public MessagePump {
public:
    SdlEventLoop(uint32_t wakeEvent, MainThreadHandOver& main, null::NullTimers& timers, ThreadClock& clock)
        : wakeEvent_(wakeEvent), main_(main), timers_(timers), clock_(clock)
    {
    }

    // Sees every event of the window system (the hand-overs' wakes are the loop's own).
    std::function<void(const SDL_Event&)> OnEvent;
    // Runs once the pending events, timers and hand-overs have run: the window paints what is invalid.
    std::function<void()> OnIdle;

    // Dispatches what is pending now and returns (the in-line frame loop's pump).
    void ProcessMessages() override;
    // Waits for events and timers and dispatches them until `done` answers true.
    void Run(const std::function<bool()>& done);

private:
    void Dispatch(const SDL_Event& event);
    int WaitLimit();

    uint32_t wakeEvent_;
    MainThreadHandOver& main_;
    null::NullTimers& timers_;
    ThreadClock& clock_;
};

struct SdlServices {
    const uint32_t wakeEvent = SDL_RegisterEvents(1);
    SdlHandOver handOver{wakeEvent};
    null::NullClock clock;
    null::NullTimers timers{clock};
    SdlEventLoop loop{wakeEvent, handOver, timers, clock};
};

}  // namespace imagesaver::sdl
