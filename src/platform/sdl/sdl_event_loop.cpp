/*
 * A single-threaded SDL loop that sleeps until the next event or timer, then drains the events,
 * fires due timers, runs hand-overs and paints.
 */
#include "platform/sdl/sdl_event_loop.h"

#include <algorithm>

namespace imagesaver::sdl {

namespace {

// The longest wait without looking at the timers again.
constexpr uint64_t kLongestWait = 1000;

}  // namespace

void SdlHandOver::PostWake()
{
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void SdlEventLoop::Dispatch(const SDL_Event& event)
{
    // A wake only runs the hand-overs; OnEvent never sees it.
    if (event.type == wakeEvent_)
        main_.RunPending();
    else if (OnEvent)
        OnEvent(event);
}

void SdlEventLoop::ProcessMessages()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event);
    timers_.FireDue();
    main_.RunPending();
    if (OnIdle) OnIdle();
}

int SdlEventLoop::WaitLimit()
{
    const std::optional<uint64_t> due = timers_.NextDue();
    if (!due) return static_cast<int>(kLongestWait);
    const uint64_t now = clock_.TickCount();
    // With a timer due at 1500 and now at 1200 the wait is 300; an overdue timer gives 0; no timer
    // gives 1000.
    return static_cast<int>(*due <= now ? 0 : std::min(*due - now, kLongestWait));
}

void SdlEventLoop::Run(const std::function<bool()>& done)
{
    while (!done()) {
        SDL_Event event;
        // On a timeout, ProcessMessages still runs, so due timers fire even when no event came.
        if (SDL_WaitEventTimeout(&event, WaitLimit())) Dispatch(event);
        ProcessMessages();
    }
}

}  // namespace imagesaver::sdl
