/*
 * Workers queue pointers to items on their own stacks and block; the main thread runs them from
 * RunPending, directly or through WaitUntil, and marks each done. One mutex guards the queue, each
 * item's Done and the wake counter.
 */
#include "base/hand_over.h"

namespace imagesaver {

QueuedHandOver::QueuedHandOver() : main_(std::this_thread::get_id()) {}

void QueuedHandOver::Synchronize(const std::function<void()>& step)
{
    // On the main thread the step runs at once, because queueing it there would wait forever for
    // itself.
    if (IsMainThread()) {
        step();
        return;
    }
    // The item can live on this stack because this thread blocks until Done, which is the main
    // thread's last write to it.
    Item item{&step, nullptr};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&item);
    }
    changed_.notify_all();
    PostWake();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return item.Done; });
    if (item.Failure) std::rethrow_exception(item.Failure);
}

void QueuedHandOver::RunPending()
{
    // Only the steps already waiting: a worker that hands over its next step
    // meanwhile waits for the next call, so the caller gets back to its messages.
    size_t waiting;
    {
        std::lock_guard lock(mutex_);
        waiting = queue_.size();
    }
    for (; waiting > 0; --waiting) {
        Item* item;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            item = queue_.front();
            queue_.pop_front();
        }
        try {
            (*item->Step)();
        } catch (...) {
            // The failure is kept for the worker, which rethrows it, rather than escaping on the
            // main thread.
            item->Failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            // Done is set under the lock so the worker's wait predicate cannot miss it.
            item->Done = true;
        }
        changed_.notify_all();
    }
}

void QueuedHandOver::WaitUntil(const std::function<bool()>& done)
{
    for (;;) {
        RunPending();
        uint64_t seen;
        {
            std::lock_guard lock(mutex_);
            // The counter is read before done() is tested, so a Wake that lands between the test
            // and the wait changes it and ends the wait.
            seen = wakes_;
        }
        if (done()) return;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty() || wakes_ != seen; });
    }
}

void QueuedHandOver::Wake()
{
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    changed_.notify_all();
}

bool QueuedHandOver::HasPending() const
{
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

}  // namespace imagesaver
