#include "show/frame_pacer.h"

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

void FramePacer::Execute()
{
    ShowHost& host = owner_.Host();
    host.Clock.SetCurrentThreadPriority(priority_);
    try {
        while (!Terminated() && !owner_.Manual() && !owner_.Stopping()) {
            const uint64_t t0 = host.Clock.TickCount();
            host.Main.Synchronize([this] { owner_.WorkerStep(); });
            const uint64_t elapsed = host.Clock.TickCount() - t0;
            if (owner_.EndReached()) {
                Terminate();
            } else if (elapsed < owner_.Delay()) {
                host.Clock.Sleep(static_cast<uint32_t>(owner_.Delay() - elapsed));
            }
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
