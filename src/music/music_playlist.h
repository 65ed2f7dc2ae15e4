// The background music: the saver's music list played in order or at
// random, with or without looping, each track handed to the player for its
// kind (MP3 files to the MP3 player, everything else to the system's media
// player). A player's end notification starts the next track; nothing else
// advances the list. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"

namespace imagesaver {

class FileSystem;

// One of the two players, as the music list uses it.
class TrackPlayer {
public:
    virtual ~TrackPlayer() = default;
    // Starts `path` from its beginning, closing whatever was open; raises on failure.
    virtual void Play(const std::string& path) = 0;
    virtual bool Playing() const = 0;
    // Stops and closes; raises on failure.
    virtual void Stop() = 0;
    // Set by the music list: called when a track ends.
    std::function<void()> OnPlayEnd;
};

// Makes the players on first use.
struct TrackPlayerFactory {
    std::function<std::unique_ptr<TrackPlayer>()> MakeMp3Player;
    std::function<std::unique_ptr<TrackPlayer>()> MakeMediaPlayer;
};

class MusicPlaylist {
public:
    MusicPlaylist(const FileSystem& files, TrackPlayerFactory factory, RandomGenerator& random);

    // Starts the music list with its settings when music is wanted.
    void StartBackgroundMusic(bool playMusic, const std::vector<std::string>& musicList, bool randomMusic,
                              bool loopMusic);
    void SetUpMusic(const std::vector<std::string>& tracks, bool randomOrder, bool loopPlay);
    void PlayNextTrack();
    void StopMusic();
    void ResetMusic();

    // When set, SetUpMusic reseeds the generator from it (the clock).
    std::function<uint32_t()> ClockSeed;

    const std::string& CurrentTrack() const { return currentTrack_; }
    // The players, once created.
    const TrackPlayer* Mp3Player() const { return mp3Player_.get(); }
    const TrackPlayer* MediaPlayer() const { return mediaPlayer_.get(); }
    int32_t TrackIndex() const { return trackIndex_; }

private:
    void ChooseNextTrack();
    void PlayOn(std::unique_ptr<TrackPlayer>& player, const std::function<std::unique_ptr<TrackPlayer>()>& make,
                const std::string& path);
    static void StopPlayer(TrackPlayer* player);

    const FileSystem& files_;
    TrackPlayerFactory factory_;
    RandomGenerator& random_;
    std::vector<std::string> tracks_;
    bool randomOrder_ = false;
    bool loopPlay_ = false;
    std::string currentTrack_;
    int32_t trackIndex_ = 0;
    int32_t playCount_ = -1;
    std::unique_ptr<TrackPlayer> mp3Player_, mediaPlayer_;
};

}  // namespace imagesaver
