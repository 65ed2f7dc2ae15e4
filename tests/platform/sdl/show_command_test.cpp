/*
 * Checks how ParseShowCommand turns an argument list and the daemon's window text into a
 * ShowCommand: the target, the foreign window id, the settings file, drives, measuring mode and
 * help, or an error. Each call passes the arguments plus a daemon window string that may be null.
 * An empty Error counts as accepted, and any other Error as refused.
 */
#include "platform/sdl/show_command.h"

#include <gtest/gtest.h>

namespace imagesaver::sdl {
namespace {

struct CommandCase {
    std::vector<std::string> Args;
    // Null stands for no daemon window at all; the "-root" case shows a given one turning the root
    // target into that foreign window.
    const char* DaemonWindow;
    ShowTarget Target;
    // Expected to stay 0 for every target but ForeignWindow.
    uint64_t WindowId;
    std::string SettingsFile;
};

TEST(ParseShowCommand, ChoosesTheWindowAndTheSaver)
{
    const CommandCase cases[] = {
        {{"show", "/s/A.002"}, nullptr, ShowTarget::FullScreen, 0, "/s/A.002"},
        {{"show", "A.002", "--window"}, nullptr, ShowTarget::OwnWindow, 0, "A.002"},
        // The show command is the user's: the daemon's window is not looked at.
        {{"show", "A.002"}, "0x400007", ShowTarget::FullScreen, 0, "A.002"},
        // A folder, or nothing: the default saver (the main decides which).
        {{"show", "/home/me/Pictures/"}, nullptr, ShowTarget::FullScreen, 0, "/home/me/Pictures/"},
        {{"show"}, nullptr, ShowTarget::FullScreen, 0, ""},
        {{}, nullptr, ShowTarget::OwnWindow, 0, ""},
        {{"-root"}, nullptr, ShowTarget::RootWindow, 0, ""},
        {{"-root", "-settings", "/s/B.002"}, "0x400007", ShowTarget::ForeignWindow, 0x400007, "/s/B.002"},
        {{"-window-id", "4194311"}, nullptr, ShowTarget::ForeignWindow, 4194311, ""},
        {{"-window-id", "0x2a"}, "0x400007", ShowTarget::ForeignWindow, 0x2a, ""},
        {{"-window"}, "0x400007", ShowTarget::OwnWindow, 0, ""},
    };
    for (const CommandCase& c : cases) {
        const ShowCommand command = ParseShowCommand(c.Args, c.DaemonWindow);
        SCOPED_TRACE(testing::PrintToString(c.Args));
        EXPECT_EQ(command.Error, "");
        EXPECT_EQ(command.Target, c.Target);
        EXPECT_EQ(command.WindowId, c.WindowId);
        EXPECT_EQ(command.SettingsFile, c.SettingsFile);
        // Exit rules hold only for the full-screen and own-window targets, never for root or
        // foreign windows.
        EXPECT_EQ(command.ExitRulesApply(), c.Target == ShowTarget::FullScreen || c.Target == ShowTarget::OwnWindow);
    }
}

TEST(ParseShowCommand, RefusesWhatItCannotUse)
{
    // Each list is refused for one reason: a second file, an unknown option, a drive without a
    // value, a drive letter that is two letters or a digit, or an option missing its value. A
    // window id is also refused when it is zero, negative, has trailing letters or does not fit in
    // 32 bits.
    const std::vector<std::vector<std::string>> wrong = {
        {"show", "A.002", "B.002"},
        {"show", "A.002", "--fast"},
        {"show", "A.002", "--drive"},
        {"show", "A.002", "--drive", "ZZ=/x"},
        {"show", "A.002", "--drive", "1=/x"},
        {"-window-id"},
        {"-window-id", "0"},
        {"-window-id", "-5"},
        {"-window-id", "12abc"},
        {"-window-id", "0x1ffffffff"},
        {"-settings"},
        {"-fps"},
    };
    for (const auto& args : wrong) EXPECT_NE(ParseShowCommand(args, nullptr).Error, "") << testing::PrintToString(args);
    // The daemon's window text must parse as a number once "-root" uses it.
    EXPECT_NE(ParseShowCommand({"-root"}, "not a window").Error, "");
}

TEST(ParseShowCommand, TakesDrivesAndTheMeasuringMode)
{
    // Both "--drive" options keep their order and the letter's case, with "--measure" between
    // them.
    const ShowCommand command =
        ParseShowCommand({"show", "A.002", "--drive", "z=/mnt/nas", "--measure", "--drive", "C=/c"}, nullptr);
    EXPECT_EQ(command.Error, "");
    EXPECT_TRUE(command.Measure);
    const std::vector<std::pair<char, std::string>> drives = {{'z', "/mnt/nas"}, {'C', "/c"}};
    EXPECT_EQ(command.Drives, drives);
    EXPECT_TRUE(ParseShowCommand({"--help"}, nullptr).Help);
}

}  // namespace
}  // namespace imagesaver::sdl
