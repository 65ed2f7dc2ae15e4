// The music list's two players: the MP3 player over the decoder library and
// the system's media player, each behind TrackPlayer.
#pragma once

#include <memory>

#include "base/loaded_library.h"
#include "base/timer.h"
#include "music/media_player.h"
#include "music/music_playlist.h"

namespace imagesaver {

// A Mp3Player set up for the music list (file mode, normal priority, the
// end of a track polled every second, the default audio device, the library
// found by the system's search) with its library loaded. A library that
// cannot be loaded leaves the player without one: every track then fails.
std::unique_ptr<TrackPlayer> MakeMp3TrackPlayer(LibraryLoader& loader, TimerService& timers);

// The system's media player; every notification it raises ends the track.
std::unique_ptr<TrackPlayer> MakeMediaTrackPlayer(std::unique_ptr<MediaPlayer> player);

}  // namespace imagesaver
