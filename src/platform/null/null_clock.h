// The monotonic clock of the standard library: milliseconds since an
// arbitrary start, and real sleeps. A worker's priority is left as it is.
#pragma once

#include "show/show_host.h"

namespace imagesaver::null {

class NullClock final : public ThreadClock {
public:
    uint64_t TickCount() override;
    double Milliseconds() override;
    void Sleep(uint32_t milliseconds) override;
};

}  // namespace imagesaver::null
