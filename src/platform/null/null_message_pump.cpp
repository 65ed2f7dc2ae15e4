/*
 * Each pass fires the timers that are due, then runs the queued hand-overs.
 */
#include "platform/null/null_message_pump.h"

namespace imagesaver::null {

void NullMessagePump::ProcessMessages()
{
    timers_.FireDue();
    main_.RunPending();
}

}  // namespace imagesaver::null
