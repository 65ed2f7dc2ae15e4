// The hand-over of steps from workers to the main thread, on the standard
// library's mutex and condition variable. The main thread is the one that
// constructs it. A platform whose main thread sleeps in a message loop
// overrides PostWake to have its loop call RunPending.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "show/show_host.h"

namespace imagesaver {

class QueuedHandOver : public MainThreadHandOver {
public:
    QueuedHandOver();
    QueuedHandOver(const QueuedHandOver&) = delete;
    QueuedHandOver& operator=(const QueuedHandOver&) = delete;

    void Synchronize(const std::function<void()>& step) override;
    void RunPending() override;
    void WaitUntil(const std::function<bool()>& done) override;
    void Wake() override;
    bool IsMainThread() const override { return std::this_thread::get_id() == main_; }

    // True while a worker waits for its step to run.
    bool HasPending() const;

protected:
    // Called by a worker after queueing a step (with no lock held).
    virtual void PostWake() {}

private:
    struct Item {
        const std::function<void()>* Step;
        std::exception_ptr Failure;
        bool Done = false;
    };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item*> queue_;
    uint64_t wakes_ = 0;
    const std::thread::id main_;
};

}  // namespace imagesaver
