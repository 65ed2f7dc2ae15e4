// The one scale of thread priorities: the show's frame pacer and the music
// decoder's playback thread both take it; each platform maps it to its own.
#pragma once

#include <cstdint>

namespace imagesaver {

enum class ThreadPriority : uint8_t { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

}  // namespace imagesaver
