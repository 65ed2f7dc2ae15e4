// The player over the real decoder library: the test tone (1.0 s) played into
// a WAV file, its end reported through the position timer run in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "player_fixture.h"
#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"

namespace imagesaver::testkit {
namespace {

// Seconds of audio in a PCM WAV file; 0 when it is no such file.
double WavSeconds(const std::string& wav)
{
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t bytesPerSecond = 0;
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &wav[at + 4], 4);
        if (wav.compare(at, 4, "fmt ") == 0 && at + 16 <= wav.size()) std::memcpy(&bytesPerSecond, &wav[at + 16], 4);
        if (wav.compare(at, 4, "data") == 0) return bytesPerSecond ? double(size) / bytesPerSecond : 0;
        at += 8 + size + (size & 1);
    }
    return 0;
}

class RealLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player.SetPathToDLL(MPEGDLL_FOLDER);
        player.SetUseTimer(true);
        player.SetTimerFreq(20);
        player.LoadDecoder();
        player.SetStreamName(TONE_MP3_PATH);
        player.SetOutFilename(folder.Path() + "out.wav");
        player.SetOutputDevice(AudioOutput::PcmFile);
        player.OnPlayEnd = [this](Mp3Player&) { ++ends; };
    }

    // Runs the position timer in real time until an end is reported (or 10 s),
    // then a little longer.
    void PlayToTheEnd()
    {
        const int before = ends;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int extra = 10; extra > 0 && std::chrono::steady_clock::now() < limit;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            timers.Advance(10);
            if (ends > before) --extra;
        }
    }

    testing::TempFolder folder;
    TestClock clock;
    TestTimers timers{clock};
    Mp3Player player{*null::NullBackEnd().Libraries, timers};
    int ends = 0;
};

TEST_F(RealLibraryTest, PlaysTheToneIntoAWaveFile)
{
    player.Open();
    EXPECT_NEAR(player.GetLength(), 1000, 60);
    player.Play();
    PlayToTheEnd();
    EXPECT_EQ(ends, 1);
    player.Close();
    EXPECT_NEAR(WavSeconds(folder.Read("out.wav")), 1.0, 0.06);
}

TEST_F(RealLibraryTest, PlayedXTimesOverTwoPlays)
{
    player.Open();
    EXPECT_EQ(player.PlayedXTimes(), 1);
    player.Play();
    EXPECT_EQ(player.PlayedXTimes(), 2);
    PlayToTheEnd();
    EXPECT_EQ(ends, 1);
    player.Play();  // restarts
    EXPECT_EQ(player.PlayedXTimes(), 3);
    PlayToTheEnd();
    EXPECT_EQ(ends, 2);
    player.Close();
    EXPECT_EQ(player.PlayedXTimes(), 0);
}

// The library in a folder named in another script, and a track named so too.
TEST_F(RealLibraryTest, PlaysATrackNamedInAnyScriptThroughALibraryInSuchAFolder)
{
    namespace fs = std::filesystem;
    const std::string libraryFolder = folder.MakeFolder("Библиотека 音楽");
    fs::copy_file(fs::path(MPEGDLL_FOLDER) / Mp3Player::kLibraryName,
                  testing::Utf8Path(libraryFolder + Mp3Player::kLibraryName));
    fs::copy_file(testing::Utf8Path(TONE_MP3_PATH), testing::Utf8Path(folder.Path() + "音楽.mp3"));
    Mp3Player music{*null::NullBackEnd().Libraries, timers};
    music.SetPathToDLL(libraryFolder);
    music.SetUseTimer(true);
    music.SetTimerFreq(20);
    music.LoadDecoder();
    music.SetStreamName(folder.Path() + "音楽.mp3");
    music.SetOutFilename(folder.Path() + "Zoë 🎉.wav");
    music.SetOutputDevice(AudioOutput::PcmFile);
    music.OnPlayEnd = [this](Mp3Player&) { ++ends; };
    music.Open();
    EXPECT_NEAR(music.GetLength(), 1000, 60);
    music.Play();
    PlayToTheEnd();
    EXPECT_EQ(ends, 1);
    music.Close();
    EXPECT_NEAR(WavSeconds(folder.Read("Zoë 🎉.wav")), 1.0, 0.06);
}

}  // namespace
}  // namespace imagesaver::testkit
