// The calling thread's CPU time: what a step costs, whatever else the shared
// machine runs meanwhile and however long the thread sleeps.
#pragma once

#include <time.h>

namespace imagesaver::bench {

inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace imagesaver::bench
