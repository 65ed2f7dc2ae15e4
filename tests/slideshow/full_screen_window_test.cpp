// The full-screen window's exit conditions and the order of its showing and
// closing; the preview window's placement.
#include "slideshow/full_screen_window.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "slideshow/preview_window.h"
#include "testkit/logged_saver_system.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

// Records every request, in order, in one log.
struct Recorder final : SaverWindow, testkit::LoggedSaverSystem {
    // Keeps references only, so the host, timers and random generator must outlive the recorder;
    // the fixture declares them first for that reason.
    Recorder(testkit::TestShowHost& host, testkit::TestTimers& timers, RandomGenerator& random)
        : host_(host), timers_(timers), random_(random)
    {
    }
    // A fixed handle, so the log can show it being passed on, as in "verify(4242,1)".
    WindowHandle Handle() const override { return WindowHandle(4242); }
    bool Visible() const override { return visible; }
    TRect ClientArea() const override { return {0, 0, 32, 24}; }
    // Hands the window the fixture's host, timers and random generator, plus the host file system.
    RunnerPlatform Platform() override { return {host_.Host(), timers_, HostFileSystem(), random_}; }
    void HideApplicationWindow() override { log += "hideapp "; }
    // Sets a flag as well as logging, so tests can check for closing without matching the whole
    // log.
    void Close() override
    {
        log += "close ";
        closed = true;
    }
    void Hide() override { log += "hide "; }
    void ShowInformation(const std::string& text) override { log += "info[" + text + "] "; }

    // Tests set visible to false to see that a hidden window ignores input, and reset closed
    // before each case.
    bool visible = true, closed = false;

private:
    testkit::TestShowHost& host_;
    testkit::TestTimers& timers_;
    RandomGenerator& random_;
};

class FullscreenFormTest : public ::testing::Test {
protected:
    // Built on first use, so a test can change settings before the window reads them; rec fills
    // the first three arguments, so every request the window makes lands in one log, and 99 is the
    // seed the random generator is expected to carry after showing.
    FullScreenWindow& Form()
    {
        if (!form) form = std::make_unique<FullScreenWindow>(rec, rec, rec, settings, timers, random, 99);
        return *form;
    }

    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    Recorder rec{host, timers, random};
    SaverSettings settings;
    std::unique_ptr<FullScreenWindow> form;
};

// Showing hides the application window, then starts the runner and the music; closing resets and
// stops the music, stops the runner, hides, and then shows the nag text.
TEST_F(FullscreenFormTest, ShowingStartsShowAndMusicAndClosingUndoesItInOrder)
{
    settings.ShowCursor = false;
    settings.nagText = "Thanks$$for watching";
    Form().FormShow();
    EXPECT_EQ(random.CurrentSeed(), 99u);
    ASSERT_NE(form->Runner(), nullptr);
    EXPECT_FALSE(form->Runner()->InPreview());
    EXPECT_EQ(rec.log, "hideapp started(1) music ");
    rec.log.clear();
    form->FormClose();
    EXPECT_FALSE(form->Runner()->IntervalTimer().Enabled());
    EXPECT_EQ(rec.log, "resetmusic stopmusic stopped(1) hide info[Thanks\r\nfor watching] ");
    // Each "$$" becomes a line break, read left to right: "a$$b$$$c" gives "a", break, "b", break,
    // then the odd "$" stays in "$c".
    EXPECT_EQ(NagTextLines("a$$b$$$c"), "a\r\nb\r\n$c");
}

// Keys close whenever keyboard exit is on, even with the cursor shown; mouse buttons close only
// when the cursor is hidden; a screen-save command is handled but never closes; other input does
// neither.
TEST_F(FullscreenFormTest, WhichInputEndsTheShow)
{
    struct Case {
        bool keyboard, mousePress, mouseMove, showCursor;
        SaverInput input;
        bool closes, handled;
    } cases[] = {
        {true, false, false, false, SaverInput::KeyDown, true, false},
        {true, false, false, false, SaverInput::SysKeyDown, true, false},
        {false, true, true, false, SaverInput::KeyDown, false, false},
        {true, true, true, true, SaverInput::KeyDown, true, false},
        {false, true, false, false, SaverInput::LeftButtonDown, true, true},
        {false, true, false, false, SaverInput::RightButtonDown, true, true},
        {false, true, false, true, SaverInput::LeftButtonDown, false, false},
        {false, false, true, false, SaverInput::LeftButtonDown, false, false},
        {false, false, false, false, SaverInput::ScreenSaveCommand, false, true},
        {true, true, true, false, SaverInput::Other, false, false},
    };
    for (const Case& c : cases) {
        settings.KeyboardPress = c.keyboard;
        settings.MousePress = c.mousePress;
        settings.MouseMove = c.mouseMove;
        settings.ShowCursor = c.showCursor;
        rec.closed = false;
        // Dropped so the next Form() builds a fresh window that reads this case's settings.
        form.reset();
        EXPECT_EQ(Form().HandleInput(c.input), c.handled) << static_cast<int>(c.input);
        EXPECT_EQ(rec.closed, c.closes) << static_cast<int>(c.input) << c.showCursor;
    }
}

// Six moves are absorbed per two seconds; the seventh asks for the password.
TEST_F(FullscreenFormTest, SixMovesPerTwoSecondsAreTolerated)
{
    settings.MouseMove = true;
    settings.ShowCursor = false;
    for (int i = 0; i < 6; ++i) Form().HandleInput(SaverInput::MouseMove);
    timers.Advance(2000);  // the budget is back at six
    for (int i = 0; i < 6; ++i) Form().HandleInput(SaverInput::MouseMove);
    EXPECT_FALSE(rec.closed);
    rec.passwordOk = false;  // a refused password keeps the show and resets the budget
    Form().HandleInput(SaverInput::MouseMove);
    EXPECT_FALSE(rec.closed);
    // The only request is the password check, carrying the window's handle; nothing was closed or
    // hidden.
    EXPECT_EQ(rec.log, "verify(4242,1) ");
    EXPECT_EQ(form->MouseMoveBudget(), 6);
    rec.passwordOk = true;
    // Six moves use up the restored budget, and the seventh's check now passes, so the window
    // closes.
    for (int i = 0; i < 7; ++i) Form().HandleInput(SaverInput::MouseMove);
    EXPECT_TRUE(rec.closed);
}

// Even a screen-save command goes unhandled while the window is not visible.
TEST_F(FullscreenFormTest, AHiddenWindowIgnoresInput)
{
    settings.KeyboardPress = true;
    rec.visible = false;
    EXPECT_FALSE(Form().HandleInput(SaverInput::ScreenSaveCommand));
    Form().HandleInput(SaverInput::KeyDown);
    EXPECT_FALSE(rec.closed);
}

// The expected placement starts at (-8, -27) and is 170 x 149, which is 18 wider and 37 taller
// than the 152 x 112 box.
TEST(PreviewPlacement, CoversTheParentBox)
{
    // A 152 x 112 preview box; the window's non-client extent is 8 wide and 27 high.
    EXPECT_EQ(PlacePreview(509, 365, 517, 392, TRect{300, 200, 452, 312}), (PreviewPlacement{-8, -27, 170, 149}));
}

}  // namespace
}  // namespace imagesaver
