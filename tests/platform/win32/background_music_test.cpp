// The show's music on Windows, with the real players: an MP3 through our
// decoder library, then a WAV through MCI, each track's end starting the next.
// Wine has no sound card: the library plays silently at the track's pace, and
// MCI ends the WAV's play request at once with a failure notification, which
// ends the track all the same.
#include "platform/win32/background_music.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"
#include "platform/win32/win32_timers.h"

namespace imagesaver::win32 {
namespace {

std::vector<std::string> TracksPlayedWithin(Win32BackgroundMusic& music, ULONGLONG milliseconds, bool& mp3Played)
{
    std::vector<std::string> tracks;
    const ULONGLONG end = GetTickCount64() + milliseconds;
    std::string last = "-";
    // Looks after every message: a track may end with the next one.
    auto look = [&] {
        const std::string& now = music.Music().CurrentTrack();
        if (now != last) tracks.push_back(last = now);
        if (now.ends_with(".mp3") && music.Music().Mp3Player() && music.Music().Mp3Player()->Playing())
            mp3Played = true;
        return now.empty();
    };
    look();
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
            if (look()) return tracks;
        }
    }
    return tracks;
}

TEST(BackgroundMusic, Mp3ThenWaveOneAfterTheOther)
{
    imagesaver::testing::TempFolder folder;
    const std::string mp3 = folder.Path() + "first.mp3", wav = folder.Path() + "second.wav";
    std::filesystem::copy_file(TONE_MP3_PATH, mp3);
    std::filesystem::copy_file(TONE_WAV_PATH, wav);
    SaverSettings settings;
    settings.PlayMusic = true;
    settings.RandomMusic = false;
    settings.LoopMusic = false;
    settings.MusicList = {mp3, wav};
    Win32Timers timers;
    Win32BackgroundMusic music(null::NullBackEnd(), settings, timers);
    music.StartBackgroundMusic();
    bool mp3Played = false;
    const std::vector<std::string> tracks = TracksPlayedWithin(music, 20000, mp3Played);
    EXPECT_EQ(tracks, (std::vector<std::string>{mp3, wav, ""}));
    EXPECT_TRUE(mp3Played) << "the MP3 player never reported playing";
    ASSERT_NE(music.Music().MediaPlayer(), nullptr);
    EXPECT_FALSE(music.Music().MediaPlayer()->Playing());
    music.ResetMusic();
    music.StopMusic();
}

}  // namespace
}  // namespace imagesaver::win32
