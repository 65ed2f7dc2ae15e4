// The music list over the two real player adapters: MP3 files through the
// MP3 player (over the stub library), everything else through the media
// player, each track's end starting the next.
#include <gtest/gtest.h>

#include "music/mp3_player.h"
#include "music/track_players.h"
#include "platform/null/null_back_end.h"
#include "stub_library.h"
#include "testkit/fake_media_player.h"
#include "testkit/temp_folder.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

TEST(MusicDispatch, Mp3ThenWaveThenSilence)
{
    imagesaver::testing::TempFolder folder;
    const std::string mp3 = folder.Write("a.mp3", "x"), wav = folder.Write("b.wav", "x");
    testkit::TestClock clock;
    testkit::TestTimers timers(clock);
    testkit::FakeLoader loader;
    testkit::FakeMediaPlayer* media = nullptr;
    TrackPlayerFactory factory;
    factory.MakeMp3Player = [&] { return MakeMp3TrackPlayer(loader, timers); };
    factory.MakeMediaPlayer = [&] {
        auto player = std::make_unique<testkit::FakeMediaPlayer>();
        media = player.get();
        return MakeMediaTrackPlayer(std::move(player));
    };
    RandomGenerator random(1);
    MusicPlaylist music(*null::NullBackEnd().Files, factory, random);

    music.StartBackgroundMusic(true, {mp3, wav}, false, false);
    ASSERT_FALSE(loader.paths.empty());
    EXPECT_EQ(loader.paths.front(), Mp3Player::kLibraryName);  // found by the system's search
    EXPECT_NE(std::find(testkit::stub.calls.begin(), testkit::stub.calls.end(), "Open " + mp3 + " 0 nulls"),
              testkit::stub.calls.end());
    EXPECT_NE(std::find(testkit::stub.calls.begin(), testkit::stub.calls.end(), "Play 0 0"), testkit::stub.calls.end());
    EXPECT_EQ(media, nullptr);

    testkit::stub.mode = 5;
    testkit::EndTrack();
    timers.Advance(1000);  // the position timer notices the end
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->calls, (std::vector<std::string>{"Close", "Open " + wav, "Play"}));
    media->EndTrack();
    EXPECT_TRUE(music.CurrentTrack().empty());
    EXPECT_EQ(media->calls.size(), 3u);  // the list is used up: silence
}

TEST(MusicDispatch, StopMusicStopsOnlyAPlayingPlayer)
{
    imagesaver::testing::TempFolder folder;
    const std::string mp3 = folder.Write("a.mp3", "x");
    testkit::TestClock clock;
    testkit::TestTimers timers(clock);
    testkit::FakeLoader loader;
    TrackPlayerFactory factory;
    factory.MakeMp3Player = [&] { return MakeMp3TrackPlayer(loader, timers); };
    RandomGenerator random(1);
    MusicPlaylist music(*null::NullBackEnd().Files, factory, random);
    music.StartBackgroundMusic(true, {mp3}, false, true);
    testkit::stub.mode = 3;
    testkit::stub.calls.clear();
    music.ResetMusic();
    music.StopMusic();
    EXPECT_EQ(testkit::stub.calls, (std::vector<std::string>{"GetPlayerMode", "Stop", "Close"}));
}

}  // namespace
}  // namespace imagesaver
