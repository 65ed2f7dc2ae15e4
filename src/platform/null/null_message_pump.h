// The main thread's messages without a window system: the timer ticks that
// are due and the workers' hand-overs, dispatched whenever the main thread
// asks.
#pragma once

#include "platform/null/null_timers.h"
#include "show/show_host.h"

namespace imagesaver::null {

class NullMessagePump final : public MessagePump {
public:
    NullMessagePump(MainThreadHandOver& main, NullTimers& timers) : main_(main), timers_(timers) {}
    // Fires the due ticks, then runs the waiting hand-overs.
    void ProcessMessages() override;

private:
    MainThreadHandOver& main_;
    NullTimers& timers_;
};

}  // namespace imagesaver::null
