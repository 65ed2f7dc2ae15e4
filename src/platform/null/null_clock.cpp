/*
 * Reads the standard library's steady clock as whole or fractional milliseconds since its epoch,
 * and sleeps the calling thread.
 */
#include "platform/null/null_clock.h"

#include <chrono>
#include <thread>

namespace imagesaver::null {

uint64_t NullClock::TickCount()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // duration_cast truncates, so ticks are whole milliseconds.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

double NullClock::Milliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void NullClock::Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace imagesaver::null
