// The worker of a threaded transition. It only paces: it hands every frame
// step to the main thread, waits until it has run, and sleeps until the next
// step's time, one Delay after the last (the first one Delay after the
// transition's first frame). When its loop ends it hands over the end
// notification (the control's end of transition) and marks itself ended.
#pragma once

#include <atomic>
#include <thread>

#include "show/show_host.h"

namespace imagesaver {

class ShowControl;

class FramePacer {
public:
    // Starts running at once, at `priority`.
    FramePacer(ShowControl& owner, ThreadPriority priority);
    // Joins the thread; call only once Ended() answers true.
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
    bool Terminated() const { return terminated_.load(std::memory_order_relaxed); }
    // The loop still runs: another step may be handed over. False before the
    // end notification is handed over.
    bool Stepping() const { return stepping_.load(std::memory_order_acquire); }
    // The end notification has run on the main thread.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

private:
    void Execute();

    ShowControl& owner_;
    const ThreadPriority priority_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> stepping_{true};
    std::atomic<bool> ended_{false};
    std::thread thread_;  // last: starts once the flags exist
};

}  // namespace imagesaver
