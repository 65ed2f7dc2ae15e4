// The hand-over of steps from workers to the main thread: the interface every
// platform implements, and one implementation on the standard library's mutex
// and condition variable (QueuedHandOver: the main thread is the one that
// constructs it; a platform whose main thread sleeps in a message loop
// overrides PostWake to have its loop call RunPending).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace imagesaver {

// Hands a step from a worker to the main thread.
class MainThreadHandOver {
public:
    virtual ~MainThreadHandOver() = default;
    // Runs `step` on the main thread and returns when it has run there; a
    // failure in the step is raised here again. Called on the main thread
    // itself, the step runs at once.
    virtual void Synchronize(const std::function<void()>& step) = 0;
    // Main thread: runs the hand-overs that are waiting when it is called.
    virtual void RunPending() = 0;
    // Main thread: runs hand-overs as they come until `done` answers true. A
    // thread that changes what `done` looks at calls Wake afterwards.
    virtual void WaitUntil(const std::function<bool()>& done) = 0;
    // Any thread: has a waiting WaitUntil look at its condition again.
    virtual void Wake() = 0;
    virtual bool IsMainThread() const = 0;
};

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
