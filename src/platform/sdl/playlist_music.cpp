#include "platform/sdl/playlist_music.h"

#include "base/random.h"
#include "base/files/paths.h"
#include "music/track_players.h"

namespace imagesaver::sdl {

namespace {

TrackPlayerFactory Players(LibraryLoader& libraries, TimerService& timers)
{
    TrackPlayerFactory factory;
    factory.MakeMp3Player = [&libraries, &timers] { return MakeMp3TrackPlayer(libraries, timers); };
    return factory;
}

}  // namespace

PlaylistMusic::PlaylistMusic(const SaverSettings& settings, const FileSystem& files, const BackEnd& host,
                             TimerService& timers)
    : settings_(settings), files_(files), music_(files, Players(*host.Libraries, timers), ProcessRandom())
{
    music_.ClockSeed = host.ClockSeed;
}

void PlaylistMusic::StartBackgroundMusic()
{
    // Only MP3 tracks can play here; a track that cannot would end the music where it stands
    // (no player, so no end of track). The player opens a track by the host's path: a Windows
    // drive mapped, separators made slashes.
    std::vector<std::string> tracks;
    for (const std::string& track : settings_.MusicList)
        if (UpperExtension(track) == ".MP3") tracks.push_back(files_.HostPath(track));
    music_.StartBackgroundMusic(settings_.PlayMusic, tracks, settings_.RandomMusic, settings_.LoopMusic);
}

}  // namespace imagesaver::sdl
