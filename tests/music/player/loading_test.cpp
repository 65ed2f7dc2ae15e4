// Loading the decoder library: where it is looked for, what makes it unusable,
// and what the player does without it.
#include "player_fixture.h"

namespace imagesaver::testkit {
namespace {

// A separator is added only when the folder does not already end in one. A bare drive "C:" gets
// none, and an empty folder leaves the bare library name.
TEST_F(PlayerTest, LibraryPathIsTheFolderAndTheLibraryName)
{
    const std::string name = Mp3Player::kLibraryName;
    const struct {
        const char* folder;
        std::string path;
    } cases[] = {
        {"C:\\dir", "C:\\dir\\" + name},
        {"C:\\dir\\", "C:\\dir\\" + name},
        {"C:", "C:" + name},
        {"", name},
    };
    // Each case loads again; the loader records every path it was asked for, so back() is this
    // case's path.
    for (const auto& c : cases) {
        player.SetPathToDLL(c.folder);
        player.LoadDecoder();
        EXPECT_EQ(loader.paths.back(), c.path) << c.folder;
    }
}

// Every operation that needs the library raises "MPEG library not loaded";
// Stop tests its mode first.
void ExpectEveryOperationUnloaded(Mp3Player& player)
{
    const std::string text = "MPEG library not loaded";
    player.SetStreamName("song.mp3");
    EXPECT_TRUE(Raises([&] { player.Open(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.Play(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.Pause(true); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.Pause(false); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.Restart(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.Close(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.GetPlayerMode(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.GetCurrentPos(); }, text, 0));
    EXPECT_TRUE(Raises([&] { player.GetLength(); }, text, 0));
    // Stop first asks for the player mode, and that question already needs the library, so Stop
    // raises the same text.
    EXPECT_TRUE(Raises([&] { player.Stop(); }, text, 0));
}

TEST_F(PlayerTest, WithoutLoadDecoderNothingReachesALibrary) { ExpectEveryOperationUnloaded(player); }

TEST_F(PlayerTest, AMissingLibraryCannotBeLoaded)
{
    // A library that cannot be found raises "Can't load", which is distinct from the "not loaded"
    // raised when the library loads but is then rejected.
    loader.refuse = true;
    EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "Can't load MPEG library", 0));
    ExpectEveryOperationUnloaded(player);
}

TEST(PlayerExports, ALibraryLackingAnyExportIsUnloadedUnused)
{
    // Each export is taken away in turn, with a fresh loader, clock and player, so the unload
    // count belongs to that one attempt.
    for (const char* name : mpegdll::kExportNames) {
        FakeLoader loader;
        TestClock clock;
        TestTimers timers{clock};
        Mp3Player player{loader, timers};
        loader.missingExport = name;
        EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "MPEG library not loaded", 0)) << name;
        // Rejected before any call into it, init included: unloaded once and with no timer armed.
        EXPECT_EQ(loader.unloads, 1) << name;
        EXPECT_TRUE(stub.calls.empty()) << name;
        EXPECT_EQ(timers.ArmedCount(), 0);
        if (name == std::string("LastError")) ExpectEveryOperationUnloaded(player);
    }
}

TEST_F(PlayerTest, AFailedInitRaisesTheLibrarysErrorAndUnloads)
{
    // A failed init raises the library's own error, code 5 with its text.
    stub.initResult = false;
    stub.initError = 5;
    EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "Output device failure", 5));
    EXPECT_EQ(loader.unloads, 1);
    // Init still fails but now gives no error code, so the player is left as if nothing had
    // loaded.
    stub.initError = 0;
    EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "MPEG library not loaded", 0));
    ExpectEveryOperationUnloaded(player);
}

// A player going with a stream open keeps the library loaded: the library's
// playback thread may still run in it.
TEST(PlayerDestruction, CallsNoLibraryFunctionAndUnloadsOnlyWhenClosed)
{
    // The same player life is run twice, once closing the stream before the player goes and once
    // leaving it open.
    for (bool close : {true, false}) {
        FakeLoader loader;
        TestClock clock;
        TestTimers timers{clock};
        {
            Mp3Player player{loader, timers};
            // A timer period is set so that a position timer is armed while the track plays, and
            // the test can check that it is disarmed.
            player.SetUseTimer(true);
            player.SetTimerFreq(100);
            player.LoadDecoder();
            player.SetStreamName("a.mp3");
            player.Open();
            player.Play();
            if (close) player.Close();
            // Cleared inside the scope, so only what the destructor calls is counted.
            stub.calls.clear();
        }
        EXPECT_TRUE(stub.calls.empty()) << close;
        EXPECT_EQ(timers.ArmedCount(), 0) << close;
        EXPECT_EQ(loader.unloads, close ? 1 : 0) << close;
    }
}

}  // namespace
}  // namespace imagesaver::testkit
