/*
 * Checks how the command line turns into a run mode, a parent window and a previous foreground
 * window, and how a whole command line splits into arguments. Each table row goes to
 * ParseCommandLine with a callback that counts its calls and answers window 77, so an expected
 * foreground of 77 together with the call count shows that the callback runs only in mode 3.
 */
#include "startup/run_mode.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

TEST(ParseCommandLine, DecodesTheModeLetterAndTheWindowHandle)
{
    // One row per argument list, with the expected mode and handle values. 0x3A2 and $3A2 both
    // stand for 930 (3*256 + 10*16 + 2). A /p or /a with no number falls back to mode 1, while a
    // number that does not parse keeps the mode with a handle of 0.
    struct Case {
        std::vector<std::string> args;
        int32_t mode;
        int32_t parent;
        int32_t foreground;
    } cases[] = {
        {{}, 1, 0, 0},
        {{"/c"}, 2, 0, 0},
        {{"-C"}, 2, 0, 0},
        {{"/c:471"}, 2, 0, 0},
        {{"/c", "930"}, 2, 0, 0},
        {{"/s"}, 3, 0, 77},
        {{"/S"}, 3, 0, 77},
        {{"-s"}, 3, 0, 77},
        {{"/z"}, 3, 0, 77},
        {{"xs"}, 3, 0, 77},  // the first character is dropped whatever it is
        {{"/p", "930"}, 4, 930, 0},
        {{"/P", "0x3A2"}, 4, 930, 0},
        {{"/p"}, 1, 0, 0},
        {{"/p", "abc"}, 4, 0, 0},
        {{"/a", "930"}, 5, 930, 0},
        {{"/a", "$3A2"}, 5, 930, 0},
        {{"/a"}, 1, 0, 0},
        {{"/a", "0"}, 5, 0, 0},
        {{"/a", "abc"}, 5, 0, 0},
        {{"/a", "-5"}, 5, -5, 0},
        {{"/"}, 1, 0, 0},  // no mode letter: settings, as with no argument
        {{""}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        int asked = 0;
        RunModeValues v = ParseCommandLine(c.args, [&] {
            ++asked;
            return WindowHandle(77);
        });
        // Failures are labelled by the first argument, so rows sharing it are told apart only by
        // their expected values.
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(v.RunMode, c.mode) << label;
        EXPECT_EQ(v.ParentWindow.Value(), c.parent) << label;
        EXPECT_EQ(v.PreviousForeground.Value(), c.foreground) << label;
        // The foreground callback must run exactly once for mode 3 and never for any other mode.
        EXPECT_EQ(asked, c.mode == 3 ? 1 : 0) << label;
    }
}

TEST(SplitCommandLine, SplitsAtBlanksAndGroupsQuotes)
{
    using Args = std::vector<std::string>;
    // Quotes group a path holding blanks into one argument and are dropped from it.
    EXPECT_EQ(SplitCommandLine("\"C:\\Savers\\Pictures of Rome.scr\" /p 930"),
              (Args{"C:\\Savers\\Pictures of Rome.scr", "/p", "930"}));
    EXPECT_EQ(SplitCommandLine("  a.scr\t/s  "), (Args{"a.scr", "/s"}));
    // An empty pair of quotes still yields an empty argument, and a quote inside a word joins it
    // with the blank-holding text after it.
    EXPECT_EQ(SplitCommandLine("a.scr \"\" x\"y z\""), (Args{"a.scr", "", "xy z"}));
    EXPECT_EQ(SplitCommandLine(""), Args{});
}

}  // namespace
}  // namespace imagesaver
