/*
 * Builds the Win32 music playlist with a factory for two kinds of track player and starts it with
 * the music options from the saver's settings.
 */
#include "platform/win32/background_music.h"

#include "base/random.h"
#include "music/track_players.h"
#include "platform/win32/mci_media_player.h"

namespace imagesaver::win32 {

namespace {

TrackPlayerFactory Players(LibraryLoader& libraries, TimerService& timers)
{
    TrackPlayerFactory factory;
    // The lambdas hold the loader and the timers by reference, so both must outlive the playlist
    // that calls them.
    factory.MakeMp3Player = [&libraries, &timers] { return MakeMp3TrackPlayer(libraries, timers); };
    // Each call makes a new MCI player for one track player.
    factory.MakeMediaPlayer = [] { return MakeMediaTrackPlayer(std::make_unique<MciMediaPlayer>()); };
    return factory;
}

}  // namespace

Win32BackgroundMusic::Win32BackgroundMusic(const BackEnd& host, const SaverSettings& settings, TimerService& timers)
    : settings_(settings), music_(*host.Files, Players(*host.Libraries, timers), ProcessRandom())
{
    // Set after construction, as the playlist takes it as a field.
    music_.ClockSeed = host.ClockSeed;
}

void Win32BackgroundMusic::StartBackgroundMusic()
{
    music_.StartBackgroundMusic(settings_.PlayMusic, settings_.MusicList, settings_.RandomMusic, settings_.LoopMusic);
}

}  // namespace imagesaver::win32
