#include "show/frame_pacer.h"

#include <algorithm>

#include "show/show_control.h"

namespace imagesaver {

FramePacer::FramePacer(ShowControl& owner, ThreadPriority priority)
    : owner_(owner), priority_(priority), thread_([this] { Execute(); })
{
}

FramePacer::~FramePacer()
{
    if (thread_.joinable()) thread_.join();
}

// The steps come at fixed times, one Delay apart from the first frame (drawn
// when the transition started), so a step that takes long shortens the sleep
// after it rather than shifting every step after it. A step that ends past
// the next one's time is followed by the next at once, and the times count
// on from there: late steps never come in a burst.
void FramePacer::Execute()
{
    ShowHost& host = owner_.Host();
    host.Clock.SetCurrentThreadPriority(priority_);
    try {
        uint64_t due = host.Clock.TickCount() + owner_.Delay();
        while (true) {
            const uint64_t now = host.Clock.TickCount();
            if (now < due) host.Clock.Sleep(static_cast<uint32_t>(due - now));
            if (Terminated() || owner_.Manual() || owner_.Stopping()) break;
            host.Main.Synchronize([this] { owner_.WorkerStep(); });
            if (owner_.EndReached()) {
                Terminate();
                break;
            }
            due = std::max(due + owner_.Delay(), host.Clock.TickCount());
        }
    } catch (...) {
        // A failed step ends the loop; the end notification still runs.
    }
    stepping_.store(false, std::memory_order_release);
    try {
        host.Main.Synchronize([this] { owner_.WorkerEnded(); });
    } catch (...) {
        // A failing OnComplete handler has nowhere to go from here.
    }
    ended_.store(true, std::memory_order_release);
    host.Main.Wake();
}

}  // namespace imagesaver
