/*
 * Plays a list of tracks in order or at random, with or without looping, choosing a player by the
 * file's extension. ChooseNextTrack moves trackIndex_ and playCount_, and PlayNextTrack starts the
 * chosen track. Each player's end callback calls PlayNextTrack again, so the list runs on as a
 * chain of end notifications. SetUpMusic resets the position, StopMusic halts both players, and
 * ResetMusic empties the list.
 */
#include "music/music_playlist.h"

#include "base/files/file_system.h"
#include "base/files/paths.h"

namespace imagesaver {

MusicPlaylist::MusicPlaylist(const FileSystem& files, TrackPlayerFactory factory, RandomGenerator& random)
    : files_(files), factory_(std::move(factory)), random_(random)
{
}

void MusicPlaylist::StartBackgroundMusic(bool playMusic, const std::vector<std::string>& musicList, bool randomMusic,
                                         bool loopMusic)
{
    // With music off or an empty list, any music already playing is left as it is.
    if (!playMusic || musicList.empty()) return;
    StopMusic();
    SetUpMusic(musicList, randomMusic, loopMusic);
    PlayNextTrack();
}

void MusicPlaylist::SetUpMusic(const std::vector<std::string>& tracks, bool randomOrder, bool loopPlay)
{
    tracks_ = tracks;
    randomOrder_ = randomOrder;
    loopPlay_ = loopPlay;
    if (ClockSeed) random_.Seed(ClockSeed());
    currentTrack_.clear();
    trackIndex_ = -1;
    playCount_ = -1;
}

void MusicPlaylist::ChooseNextTrack()
{
    currentTrack_.clear();
    const int32_t count = static_cast<int32_t>(tracks_.size());
    if (count == 0) return;
    if (randomOrder_) {
        ++playCount_;
        // Random mode counts plays. Without looping, a list of 3 gets 3 random picks (repeats
        // allowed), and the fourth call ends with index -1.
        trackIndex_ = loopPlay_ || playCount_ < count ? random_.Random(count) : -1;
    } else if (trackIndex_ == -1) {
        trackIndex_ = 0;
    } else if (++trackIndex_ >= count) {
        // In order, index 2 of 3 wraps to 0 when looping, else becomes -1, which ends the list.
        trackIndex_ = loopPlay_ ? 0 : -1;
    }
    if (trackIndex_ == -1) {
        // Resetting the count means the next call starts a fresh round, in either mode.
        playCount_ = -1;
    } else {
        currentTrack_ = tracks_[static_cast<size_t>(trackIndex_)];
    }
}

void MusicPlaylist::PlayNextTrack()
{
    ChooseNextTrack();
    // A missing file ends the chain: no player starts, so no end notification calls PlayNextTrack
    // again.
    if (currentTrack_.empty() || !files_.FileExists(currentTrack_)) return;
    const std::string path = currentTrack_;
    if (UpperExtension(path) == ".MP3")
        PlayOn(mp3Player_, factory_.MakeMp3Player, path);
    else
        PlayOn(mediaPlayer_, factory_.MakeMediaPlayer, path);
}

void MusicPlaylist::PlayOn(std::unique_ptr<TrackPlayer>& player,
                           const std::function<std::unique_ptr<TrackPlayer>()>& make, const std::string& path)
{
    try {
        if (!player) {
            if (!make) return;
            player = make();
            if (!player) return;
            // The callback is set once, when the player is made, so every later track on that
            // player reports its end here.
            player->OnPlayEnd = [this] { PlayNextTrack(); };
        }
        player->Play(path);
    } catch (...) {
        // The music stays silent; the show goes on.
    }
}

void MusicPlaylist::StopPlayer(TrackPlayer* player)
{
    try {
        if (player && player->Playing()) player->Stop();
    } catch (...) {
    }
}

void MusicPlaylist::StopMusic()
{
    StopPlayer(mp3Player_.get());
    StopPlayer(mediaPlayer_.get());
    currentTrack_.clear();
}

void MusicPlaylist::ResetMusic()
{
    tracks_.clear();
    currentTrack_.clear();
    trackIndex_ = -1;
    playCount_ = -1;
}

}  // namespace imagesaver
