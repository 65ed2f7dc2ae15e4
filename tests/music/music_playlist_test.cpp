// The music list: which track plays next, on which player, and when it stops.
#include <gtest/gtest.h>

#include "music/music_playlist.h"
#include "testkit/fake_file_system.h"

namespace imagesaver {
namespace {

// Both fake players append to one shared log, so the test sees the order of tracks across players
// as well as within each one.
struct Played {
    std::vector<std::string> tracks;  // "mp3:<path>" or "media:<path>", in order
};

// Plays nothing: Play logs "kind:path" and marks itself playing, and End stands in for a track
// finishing by clearing that flag and firing OnPlayEnd.
class FakePlayer final : public TrackPlayer {
public:
    FakePlayer(std::string kind, Played& log) : kind_(std::move(kind)), log_(log) {}
    void Play(const std::string& path) override
    {
        log_.tracks.push_back(kind_ + ":" + path);
        playing_ = true;
    }
    bool Playing() const override { return playing_; }
    void Stop() override { playing_ = false; }
    void End()
    {
        playing_ = false;
        // OnPlayEnd may be unset, as when a test calls End on a player the list no longer drives.
        if (OnPlayEnd) OnPlayEnd();
    }

private:
    std::string kind_;
    Played& log_;
    bool playing_ = false;
};

class MusicSetTest : public ::testing::Test {
protected:
    // The factory lambdas keep a raw pointer to each player they build, so EndTracks and the tests
    // can reach a player the playlist owns; the pointer stays null until the list asks for that
    // kind.
    MusicSetTest()
        : music(files,
                {[this] {
                     auto p = std::make_unique<FakePlayer>("mp3", played);
                     mp3 = p.get();
                     return p;
                 },
                 [this] {
                     auto p = std::make_unique<FakePlayer>("media", played);
                     media = p.get();
                     return p;
                 }},
                random)
    {
        // Only these four files exist, so any other path, such as "gone.mp3", counts as missing.
        for (const char* f : {"C:\\m\\a.mp3", "C:\\m\\b.wav", "C:\\m\\c.Mp3", "C:\\m\\d.mp2"}) files.AddFile(f);
    }
    // Ends whatever plays until nothing does, at most `limit` times.
    void EndTracks(int limit)
    {
        for (int i = 0; i < limit; ++i) {
            // At most one player should be playing at a time; if both were, the MP3 player would
            // be ended first.
            FakePlayer* playing = mp3 && mp3->Playing() ? mp3 : media && media->Playing() ? media : nullptr;
            if (!playing) return;
            playing->End();
        }
    }

    // Windows path style, so the backslash paths below are read as folder and file names.
    testing::FakeFileSystem files{PathStyle::Windows};
    // A fixed seed makes the random draws the same on every run.
    RandomGenerator random{17};
    Played played;
    FakePlayer* mp3 = nullptr;
    FakePlayer* media = nullptr;
    // Declared last so the file system, the generator, the log and both player pointers exist
    // before the playlist takes them by reference or fills them through the factory.
    MusicPlaylist music;
};

TEST_F(MusicSetTest, InOrderEachTrackOnItsPlayerThenSilence)
{
    // The flags are: music on, not random, not looping. "c.Mp3" goes to the MP3 player, so the
    // extension is matched without regard to case, while "d.mp2" goes to the media player.
    music.StartBackgroundMusic(true, {"C:\\m\\a.mp3", "C:\\m\\b.wav", "C:\\m\\c.Mp3", "C:\\m\\d.mp2"}, false, false);
    EndTracks(10);
    EXPECT_EQ(played.tracks, (std::vector<std::string>{"mp3:C:\\m\\a.mp3", "media:C:\\m\\b.wav", "mp3:C:\\m\\c.Mp3",
                                                       "media:C:\\m\\d.mp2"}));
    EXPECT_TRUE(music.CurrentTrack().empty());
}

TEST_F(MusicSetTest, LoopingRepeatsTheList)
{
    music.StartBackgroundMusic(true, {"C:\\m\\a.mp3", "C:\\m\\b.wav"}, false, true);
    // Four ends give five plays: the end of the second track starts the list again from the first.
    EndTracks(4);
    EXPECT_EQ(played.tracks, (std::vector<std::string>{"mp3:C:\\m\\a.mp3", "media:C:\\m\\b.wav", "mp3:C:\\m\\a.mp3",
                                                       "media:C:\\m\\b.wav", "mp3:C:\\m\\a.mp3"}));
}

TEST_F(MusicSetTest, RandomWithoutLoopDrawsCountTracks)
{
    // Random without looping draws as many tracks as the list holds, then stops.
    music.StartBackgroundMusic(true, {"C:\\m\\a.mp3", "C:\\m\\b.wav", "C:\\m\\c.Mp3"}, true, false);
    EndTracks(10);
    EXPECT_EQ(played.tracks.size(), 3u);
    // Looping turned on through SetUpMusic, then PlayNextTrack starts one track; each of the 50
    // ends starts another, so 51 tracks play.
    music.SetUpMusic({"C:\\m\\a.mp3", "C:\\m\\b.wav", "C:\\m\\c.Mp3"}, true, true);
    played.tracks.clear();
    music.PlayNextTrack();
    EndTracks(50);
    EXPECT_EQ(played.tracks.size(), 51u);  // with looping the drawing never ends
}

TEST_F(MusicSetTest, NothingStartsWithoutMusicOrAfterReset)
{
    // Neither an empty list nor music switched off starts a player.
    music.StartBackgroundMusic(true, {}, false, false);
    music.StartBackgroundMusic(false, {"C:\\m\\a.mp3"}, false, false);
    EXPECT_TRUE(played.tracks.empty());

    music.StartBackgroundMusic(true, {"C:\\m\\a.mp3", "C:\\m\\b.wav"}, false, false);
    // After ResetMusic, StopMusic still stops the player that is sounding.
    music.ResetMusic();
    music.StopMusic();
    EXPECT_FALSE(mp3->Playing());
    mp3->End();  // a late end notification finds no track
    EXPECT_EQ(played.tracks.size(), 1u);
}

TEST_F(MusicSetTest, MissingTrackSilencesTheRest)
{
    // The list stops at the missing file instead of skipping to b.wav.
    music.StartBackgroundMusic(true, {"C:\\m\\a.mp3", "C:\\m\\gone.mp3", "C:\\m\\b.wav"}, false, false);
    EndTracks(10);
    EXPECT_EQ(played.tracks, std::vector<std::string>{"mp3:C:\\m\\a.mp3"});
}

}  // namespace
}  // namespace imagesaver
