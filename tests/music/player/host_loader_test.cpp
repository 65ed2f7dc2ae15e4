// The player on the host's library loader, with do-nothing libraries built
// beside the test: one whole (folder "hollow"), one lacking LastError (folder
// "broken"). The folder is named without a trailing separator, so the player
// adds "\".
#include <gtest/gtest.h>

#include "player_fixture.h"
#include "platform/null/null_back_end.h"

namespace imagesaver::testkit {
namespace {

// The test program's folder, with its trailing separator.
std::string ProgramFolder()
{
    const std::string path = null::NullBackEnd().ExecutablePath();
    return path.substr(0, path.find_last_of("/\\") + 1);
}

class HostLoaderTest : public ::testing::Test {
protected:
    TestClock clock;
    TestTimers timers{clock};
    Mp3Player player{*null::NullBackEnd().Libraries, timers};
};

TEST_F(HostLoaderTest, LoadsAWholeLibraryFromItsFolder)
{
    player.SetPathToDLL(ProgramFolder() + "hollow");
    player.LoadDecoder();
    EXPECT_EQ(player.GetPlayerMode(), 42);
}

TEST_F(HostLoaderTest, ALibraryLackingAnExportIsNotLoaded)
{
    player.SetPathToDLL(ProgramFolder() + "broken");
    EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "MPEG library not loaded", 0));
    EXPECT_TRUE(Raises([&] { player.GetPlayerMode(); }, "MPEG library not loaded", 0));
}

TEST_F(HostLoaderTest, AFolderWithoutTheLibrary)
{
    player.SetPathToDLL(ProgramFolder() + "nowhere");
    EXPECT_TRUE(Raises([&] { player.LoadDecoder(); }, "Can't load MPEG library", 0));
}

}  // namespace
}  // namespace imagesaver::testkit
