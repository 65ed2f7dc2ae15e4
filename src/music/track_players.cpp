/*
 * Adapts the two concrete players to TrackPlayer. One wraps an Mp3Player set up for file playback
 * on the default device; the other wraps a MediaPlayer. Each forwards its own end notification to
 * OnPlayEnd. Play reopens the player for each path, and Stop stops and then closes.
 */
#include "music/track_players.h"

#include "music/mp3_player.h"
#include "music/mpegdll_exports.h"

namespace imagesaver {

namespace {

class Mp3TrackPlayer final : public TrackPlayer {
public:
    Mp3TrackPlayer(LibraryLoader& loader, TimerService& timers) : player_(loader, timers)
    {
        player_.SetFromStream(false);
        player_.SetPlayerPriority(ThreadPriority::Normal);
        player_.SetUseTimer(true);
        player_.SetTimerFreq(1000);
        player_.SetAutoPlay(false);
        player_.SetOutputDevice(AudioOutput::WaveMapper);
        player_.SetStartPos(0);
        player_.SetEndPos(0);
        player_.SetPathToDLL("");
        player_.OnPlayEnd = [this](Mp3Player&) {
            if (OnPlayEnd) OnPlayEnd();
        };
        try {
            // The decoder is loaded in the constructor, so the library is looked for when the
            // first MP3 track is played, not when the saver starts.
            player_.LoadDecoder();
        } catch (const Mp3PlayerError&) {
            // Every MP3 track will fail the same way; the music list swallows it.
        }
    }
    void Play(const std::string& path) override
    {
        player_.SetStreamName(path);
        player_.Open();
        player_.Play();
    }
    // Only the playing mode counts: a paused or ended player is not Playing, so StopPlayer leaves
    // it open.
    bool Playing() const override { return player_.GetPlayerMode() == mpegdll::kModePlaying; }
    void Stop() override
    {
        player_.Stop();
        player_.Close();
    }

private:
    // Declared mutable so that the const Playing can query the player's mode.
    mutable Mp3Player player_;
};

class MediaTrackPlayer final : public TrackPlayer {
public:
    explicit MediaTrackPlayer(std::unique_ptr<MediaPlayer> player) : player_(std::move(player))
    {
        player_->OnNotify = [this] {
            if (OnPlayEnd) OnPlayEnd();
        };
    }
    void Play(const std::string& path) override
    {
        // Closing first means Open always starts from a closed player, even when a track is still
        // loaded.
        player_->Close();
        player_->Open(path);
        player_->Play();
    }
    bool Playing() const override { return player_->Playing(); }
    void Stop() override
    {
        player_->Stop();
        player_->Close();
    }

private:
    std::unique_ptr<MediaPlayer> player_;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeMp3TrackPlayer(LibraryLoader& loader, TimerService& timers)
{
    return std::make_unique<Mp3TrackPlayer>(loader, timers);
}

std::unique_ptr<TrackPlayer> MakeMediaTrackPlayer(std::unique_ptr<MediaPlayer> player)
{
    return std::make_unique<MediaTrackPlayer>(std::move(player));
}

}  // namespace imagesaver
