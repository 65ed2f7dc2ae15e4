// Playback over the stub library: what it plays and reports, the errors it raises,
// PlayedXTimes through a track's life and the position timer.
#include <algorithm>
#include <utility>
#include <vector>

#include "player_fixture.h"

namespace imagesaver::testkit {
namespace {

using Calls = std::vector<std::string>;
using Reports = std::vector<std::pair<int32_t, int32_t>>;

// Whether the library was asked `call` (its name and arguments), wherever among the others.
bool Asked(const std::string& call) { return std::ranges::find(stub.calls, call) != stub.calls.end(); }

// Opened and played, the track plays as set: the named file (not a stream),
// from StartPos to EndPos, to the chosen output, at the priority chosen before
// the library loaded. The player reports the position and the track's length
// at once and on every tick, and the track's end once.
TEST_F(PlayerTest, APlayedTrackPlaysAsSetAndReportsWhereItIs)
{
    // Set before the library loads, this priority is only stored, then passed to the library once
    // it loads.
    player.SetPlayerPriority(ThreadPriority::AboveNormal);
    // The argument is the tick period: one Advance of that length brings the next tick.
    Load(100);
    player.SetOutFilename("C:\\out.wav");
    // PcmFile goes to the library as device 2, with the output file's name.
    player.SetOutputDevice(AudioOutput::PcmFile);
    player.SetStartPos(5);
    player.SetEndPos(900);
    Reports reports;
    int ends = 0;
    player.OnPosUpdate = [&](int32_t pos, int32_t len) { reports.emplace_back(pos, len); };
    player.OnPlayEnd = [&](Mp3Player&) { ++ends; };
    stub.length = 2500;
    stub.position = 7;
    OpenAndPlay();
    EXPECT_TRUE(Asked("Open song.mp3 0 nulls"));
    EXPECT_TRUE(Asked("Play 5 900"));
    EXPECT_TRUE(Asked("SetOutputDevice 2 C:\\out.wav"));
    EXPECT_TRUE(Asked("SetPriority 1"));
    // Open counts 1 and a successful Play counts 2.
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EXPECT_EQ(player.GetLength(), 2500);
    stub.position = 120;
    timers.Advance(100);
    stub.position = 900;
    EndTrack();
    timers.Advance(100);
    // One report at play time, one on the tick, and one on the tick that finds the end, which also
    // fires OnPlayEnd exactly once.
    EXPECT_EQ(reports, (Reports{{7, 2500}, {120, 2500}, {900, 2500}}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerTest, PriorityMapsToTheSystemsLevelsAndBack)
{
    // Each level maps to the system's value: Idle and TimeCritical go to -15 and 15, and the rest
    // to -2 through 2.
    const std::pair<ThreadPriority, const char*> cases[] = {
        {ThreadPriority::Idle, "SetPriority -15"},        {ThreadPriority::Lowest, "SetPriority -2"},
        {ThreadPriority::BelowNormal, "SetPriority -1"},  {ThreadPriority::Normal, "SetPriority 0"},
        {ThreadPriority::AboveNormal, "SetPriority 1"},   {ThreadPriority::Highest, "SetPriority 2"},
        {ThreadPriority::TimeCritical, "SetPriority 15"},
    };
    // With no library loaded yet, the value is kept and reads back unchanged.
    player.SetPlayerPriority(ThreadPriority::Highest);  // no library yet: only stored
    EXPECT_EQ(player.PlayerPriority(), ThreadPriority::Highest);
    Load();
    for (const auto& [priority, call] : cases) {
        player.SetPlayerPriority(priority);
        EXPECT_EQ(stub.calls.back(), call);
        EXPECT_EQ(player.PlayerPriority(), priority);
    }
}

TEST_F(PlayerTest, PcmFileNeedsAnOutputFileNamedFirst)
{
    Load();
    player.SetOutputDevice(AudioOutput::PcmFile);
    // With no output file named, PcmFile is refused and the wave mapper stays, so Open sends
    // device 0 with an empty name.
    EXPECT_EQ(player.OutputDevice(), AudioOutput::WaveMapper);
    OpenAndPlay();
    EXPECT_TRUE(Asked("SetOutputDevice 0 "));
}

TEST_F(PlayerTest, LibraryErrorsRaiseTheirTexts)
{
    // Known codes get their own text; an unknown code such as 7 becomes "Decoder error" followed
    // by the number.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Internal decoder error"},       {2, "Incorrect mode"},        {3, "Input stream error"},
        {4, "Input stream is non-seekable"}, {5, "Output device failure"}, {7, "Decoder error 7"},
    };
    Load();
    player.SetStreamName("song.mp3");
    for (const auto& [code, text] : cases) {
        stub.errors = {{"Open", code}};
        EXPECT_TRUE(Raises([&] { player.Open(); }, text, code));
        // A failed Open leaves the count at 0; a failed Play leaves it at 1, since the stream did
        // open.
        EXPECT_EQ(player.PlayedXTimes(), 0);
        stub.errors = {{"Play", code}};
        EXPECT_TRUE(Raises([&] { player.Play(); }, text, code));
        EXPECT_EQ(player.PlayedXTimes(), 1);
    }
    stub.errors.clear();
    // A refused play with no error code gets the "not loaded" text and code 0.
    stub.playResult = 1;  // refused without an error code
    EXPECT_TRUE(Raises([&] { player.Play(); }, "MPEG library not loaded", 0));
}

TEST_F(PlayerTest, AnEmptyStreamNameCannotBeOpened)
{
    Load();
    // Refused with code 254 before anything is asked of the library.
    EXPECT_TRUE(Raises([&] { player.Open(); }, "Can't play non-specified stream", 254));
    EXPECT_TRUE(Raises([&] { player.Play(); }, "Can't play non-specified stream", 254));
    EXPECT_TRUE(stub.calls.empty());
}

TEST_F(PlayerTest, NamesTooLongForTheLibrarysBuffersAreRefused)
{
    Load();
    // 511 characters is the longest stream name accepted; 512 is refused with code 3 before
    // reaching the library. The output file name has a limit of 259, checked at Play with code 5.
    player.SetStreamName(std::string(512, 'a'));
    EXPECT_TRUE(Raises([&] { player.Open(); }, "Input stream error", 3));
    player.SetStreamName(std::string(511, 'a'));
    player.SetOutFilename(std::string(260, 'b'));
    player.Open();
    EXPECT_EQ(stub.calls.front(), "Open " + std::string(511, 'a') + " 0 nulls");
    EXPECT_TRUE(Raises([&] { player.Play(); }, "Output device failure", 5));
    player.SetOutFilename(std::string(259, 'b'));
    player.Play();
    EXPECT_EQ(player.PlayedXTimes(), 2);
}

TEST_F(PlayerTest, PlayedXTimesFollowsTheTrack)
{
    Load(250);
    int ends = 0;
    // The handler is given the player that ended.
    player.OnPlayEnd = [&](Mp3Player& sender) {
        EXPECT_EQ(&sender, &player);
        ++ends;
    };
    player.SetStreamName("song.mp3");
    player.Open();
    EXPECT_EQ(player.PlayedXTimes(), 1);
    player.Play();
    EXPECT_EQ(player.PlayedXTimes(), 2);
    // Playing a track that is already playing asks nothing of the library and leaves the count at
    // 2.
    player.Play();  // already playing
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EndTrack();
    // The end is noticed only on the next tick, 250 ms later, and it is reported once however long
    // the time runs on.
    timers.Advance(249);
    EXPECT_EQ(ends, 0);
    timers.Advance(1);
    EXPECT_EQ(ends, 1);
    timers.Advance(5000);
    EXPECT_EQ(ends, 1);
    stub.calls.clear();
    // Playing an ended track restarts it and counts 3; Close brings the count back to 0.
    player.Play();
    EXPECT_EQ(stub.calls.front(), "Restart");
    EXPECT_EQ(player.PlayedXTimes(), 3);
    EndTrack();
    timers.Advance(250);
    EXPECT_EQ(ends, 2);
    player.Close();
    EXPECT_EQ(player.PlayedXTimes(), 0);
}

TEST_F(PlayerTest, AnEndHandlerMayReopenAndRestartThePlayer)
{
    Load(100);
    int ends = 0;
    player.OnPlayEnd = [&](Mp3Player& sender) {
        ++ends;
        // Setting a new stream name closes the open one, so the handler can open and play the next
        // track from inside the end report.
        sender.SetStreamName("next.mp3");  // closes
        sender.Open();
        sender.Play();
    };
    OpenAndPlay();
    EndTrack();
    timers.Advance(100);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.PlayedXTimes(), 2);
    // After the restart from inside the handler, exactly one position timer is armed, not a second
    // one.
    EXPECT_EQ(timers.ArmedCount(), 1);
    timers.Advance(1000);
    EXPECT_EQ(ends, 1);  // the new track has not ended
}

TEST_F(PlayerTest, PositionsBeyondTheTrackAreReportedAsZero)
{
    Load(100);
    Reports reports;
    player.OnPosUpdate = [&](int32_t pos, int32_t len) { reports.emplace_back(pos, len); };
    stub.length = 1000;
    stub.position = 400;
    OpenAndPlay();  // reports at once
    // A position past the length, 1001 of 1000, is reported as 0; a position equal to the length
    // is reported as it is.
    stub.position = 1001;
    timers.Advance(100);
    stub.position = 1000;
    timers.Advance(100);
    EXPECT_EQ(reports, (Reports{{400, 1000}, {0, 1000}, {1000, 1000}}));
}

TEST_F(PlayerTest, AnErrorInATickEndsItQuietly)
{
    Load(100);
    int reports = 0;
    player.OnPosUpdate = [&](int32_t, int32_t) { ++reports; };
    OpenAndPlay();
    // The failing position query ends that tick without a report or an exception; after the errors
    // clear, the next tick reports again, for two reports in all.
    stub.errors = {{"GetCurrentPos", 1}};
    EXPECT_NO_THROW(timers.Advance(300));
    stub.errors.clear();
    timers.Advance(100);
    EXPECT_EQ(reports, 2);
}

TEST_F(PlayerTest, TheTimerPeriodIsTakenWhenTheLibraryLoads)
{
    Load(100);
    // The period was taken at load time, so changing it afterwards does not slow the end report.
    player.SetTimerFreq(5000);
    int ends = 0;
    player.OnPlayEnd = [&](Mp3Player&) { ++ends; };
    OpenAndPlay();
    EndTrack();
    timers.Advance(100);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerTest, WithoutTimerNoEndIsReported)
{
    // A period of 0 turns the timer off, even though it was asked for, so nothing is reported at
    // all.
    player.SetUseTimer(true);
    player.SetTimerFreq(0);
    EXPECT_FALSE(player.UseTimer());
    player.LoadDecoder();
    int ends = 0, reports = 0;
    player.OnPlayEnd = [&](Mp3Player&) { ++ends; };
    player.OnPosUpdate = [&](int32_t, int32_t) { ++reports; };
    OpenAndPlay();
    EndTrack();
    timers.Advance(60000);
    EXPECT_EQ(ends + reports, 0);
    EXPECT_EQ(timers.ArmedCount(), 0);
}

TEST_F(PlayerTest, PauseStopAndRestartNeedTheRightMode)
{
    Load();
    const std::string mode = "Incorrect mode";
    // Restart needs an open stream, so a closed player gives "Incorrect mode", code 2.
    EXPECT_TRUE(Raises([&] { player.Restart(); }, mode, 2));  // closed
    player.SetStreamName("song.mp3");
    player.Open();
    EXPECT_TRUE(Raises([&] { player.Pause(true); }, mode, 2));
    EXPECT_TRUE(Raises([&] { player.Stop(); }, mode, 2));
    // Pause(false) with nothing paused asks nothing of the library.
    player.Pause(false);  // nothing to resume: no call, no error
    player.Play();
    stub.calls.clear();
    player.Pause(true);
    // Play on a paused track resumes it with "Pause 0" rather than starting again.
    player.Play();  // resumes
    player.Pause(true);
    player.Pause(false);
    player.Stop();
    EXPECT_EQ(stub.calls, (Calls{"Pause 0", "Pause 1", "Pause 0", "Pause 1", "Stop"}));
    player.Play();
    // The library's mode already says the track ended, so Pause and Stop fail even before a tick
    // reports the end.
    EndTrack();  // ended but not yet noticed
    EXPECT_TRUE(Raises([&] { player.Pause(true); }, mode, 2));
    EXPECT_TRUE(Raises([&] { player.Stop(); }, mode, 2));
}

TEST_F(PlayerTest, AutoPlayAndANewStreamName)
{
    Load();
    // With AutoPlay, Open also plays: the count is 2, and the position report made at play time is
    // the last call.
    player.SetAutoPlay(true);
    player.SetStreamName("song.mp3");
    player.Open();
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EXPECT_EQ(stub.calls.back(), "GetCurrentPos");
    // A new name closes the open stream and resets the count to 0.
    player.SetStreamName("other.mp3");
    EXPECT_EQ(stub.calls.back(), "Close");
    EXPECT_EQ(player.PlayedXTimes(), 0);
}

}  // namespace
}  // namespace imagesaver::testkit
