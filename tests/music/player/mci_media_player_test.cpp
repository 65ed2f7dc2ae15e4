// The media control interface player under the system's MCI (Wine's when the
// tests run there). Without a sound card Wine opens a wave file but fails the
// play request at once, with a failure notification; what needs sound then
// skips, saying why.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "base/win32/win32_text.h"
#include "platform/win32/mci_media_player.h"
#include "testkit/temp_folder.h"

namespace imagesaver::win32 {
namespace {

// A WAV file of `milliseconds` of silence, 8 kHz, 8-bit mono.
std::string SilentWav(uint32_t milliseconds)
{
    const uint32_t rate = 8000, samples = rate * milliseconds / 1000;
    std::string wav = "RIFF....WAVEfmt ";
    auto put32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    put32(16);
    put16(1);  // PCM
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    wav += "data";
    put32(samples);
    wav.append(samples, '\x80');
    const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
    std::memcpy(&wav[4], &riff, 4);
    return wav;
}

// Dispatches this thread's messages until `done` or `milliseconds` pass.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done() && GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
    return done();
}

TEST(MciMediaPlayer, AMissingFileDoesNotOpen)
{
    testing::TempFolder folder;
    MciMediaPlayer player;
    try {
        player.Open(folder.Path() + "missing.wav");
        FAIL() << "opened a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_STRNE(error.what(), "");
    }
    EXPECT_FALSE(player.Playing());
    player.Close();  // nothing open: nothing to do
}

// A play request ends with one notification, whether the file played to its
// end or the wave device failed (as under Wine without a sound card).
TEST(MciMediaPlayer, APlayRequestEndsWithOneNotification)
{
    testing::TempFolder folder;
    const std::string path = folder.Write("short.wav", SilentWav(300));
    MciMediaPlayer player;
    int notifications = 0;
    player.OnNotify = [&] { ++notifications; };
    player.Open(path);
    const ULONGLONG start = GetTickCount64();
    player.Play();
    ASSERT_TRUE(PumpUntil([&] { return notifications > 0; }, 5000));
    const ULONGLONG took = GetTickCount64() - start;
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(player.Playing());
    if (player.LastNotification() == MCI_NOTIFY_SUCCESSFUL)
        EXPECT_GE(took, 250u);
    else
        EXPECT_EQ(player.LastNotification(), static_cast<UINT>(MCI_NOTIFY_FAILURE));
    player.Close();
}

TEST(MciMediaPlayer, StoppingEndsThePlayRequest)
{
    testing::TempFolder folder;
    const std::string path = folder.Write("long.wav", SilentWav(5000));
    MciMediaPlayer player;
    int notifications = 0;
    player.OnNotify = [&] { ++notifications; };
    player.Open(path);
    player.Play();
    if (!player.Playing()) GTEST_SKIP() << "no wave device: the play request failed at once";
    player.Stop();
    EXPECT_FALSE(player.Playing());
    EXPECT_TRUE(PumpUntil([&] { return notifications > 0; }, 2000));
    EXPECT_NE(player.LastNotification(), static_cast<UINT>(MCI_NOTIFY_SUCCESSFUL));
    player.Close();
}

TEST(MciMediaPlayer, OpeningAgainClosesTheOpenFile)
{
    testing::TempFolder folder;
    const std::string first = folder.Write("first.wav", SilentWav(100));
    const std::string second = folder.Write("second.wav", SilentWav(100));
    MciMediaPlayer player;
    player.Open(first);
    player.Open(second);
    player.Close();
    // Both were closed: the files can go.
    EXPECT_TRUE(DeleteFileW(Widen(first).c_str()));
    EXPECT_TRUE(DeleteFileW(Widen(second).c_str()));
}

// The system's player gets the name as it is, in any script.
TEST(MciMediaPlayer, OpensAndPlaysAFileNamedInAnyScript)
{
    testing::TempFolder folder;
    const std::string path = folder.Write("音楽 Привет 🎉.wav", SilentWav(200));
    MciMediaPlayer player;
    int notifications = 0;
    player.OnNotify = [&] { ++notifications; };
    player.Open(path);
    player.Play();
    EXPECT_TRUE(PumpUntil([&] { return notifications > 0; }, 5000));
    player.Close();
    EXPECT_TRUE(DeleteFileW(Widen(path).c_str())) << "the file stayed open";
}

}  // namespace
}  // namespace imagesaver::win32
