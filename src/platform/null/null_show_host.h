// Everything the show control needs from a host, without a window system:
// a parent window that paints through OnPaint, the standard library's
// hand-over and clock, timers and a message pump the main thread drives, and
// box text; the null back end's part of a show (ShowBackEnd: no windows, no
// system, no music, no loop of its own). Constructed on the main thread.
#pragma once

#include "base/hand_over.h"
#include "platform/null/null_clock.h"
#include "platform/null/null_control_parent.h"
#include "platform/null/null_message_pump.h"
#include "platform/null/null_text.h"
#include "platform/null/null_timers.h"
#include "slideshow/back_end.h"

namespace imagesaver::null {

struct NullShowHost {
    NullControlParent parent;
    QueuedHandOver main;
    NullClock clock;
    NullTimers timers{clock};
    NullMessagePump pump{main, timers};
    NullText text;

    ShowHost Host() { return {parent, main, clock, pump, &text}; }
    ShowBackEnd Show() { return {.Main = &main, .Clock = &clock, .Pump = &pump, .Timers = &timers}; }
};

}  // namespace imagesaver::null
