// One window as a whole desk (a window of its own, the daemon's window): the
// order of showing and closing, the exit conditions with their mouse budget,
// and the window's own area followed as the desk's only monitor.
#include "slideshow/single_window_desk.h"

#include <gtest/gtest.h>

#include "platform/null/null_back_end.h"
#include "testkit/logged_saver_system.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

// Records every request, in order, in one log.
struct Recorder final : MonitorWindow, testkit::LoggedSaverSystem {
    // Keeps references only, so the host, timers and generator must outlive the recorder; the
    // fixture declares them before it for that reason.
    Recorder(testkit::TestShowHost& host, testkit::TestTimers& timers, RandomGenerator& random)
        : host_(host), timers_(timers), random_(random)
    {
    }
    // A fixed handle, so the password check can be logged as "verify(4242,1)" and the desk test
    // can recognise the window it hands out.
    WindowHandle Handle() const override { return WindowHandle(4242); }
    bool Visible() const override { return visible; }
    Rect ClientArea() const override { return area; }
    // Each call builds the show's platform from the test host, the test timers, the null back
    // end's file system and the fixture's generator, so the seed the desk sets is visible through
    // `random`.
    SlideShowPlatform Platform() override { return {host_.Host(), timers_, *null::NullBackEnd().Files, random_}; }
    void HideApplicationWindow() override { log += "hideapp "; }
    void Close() override
    {
        log += "close ";
        closed = true;
    }
    void Hide() override { log += "hide "; }
    void ShowInformation(const std::string& text) override { log += "info[" + text + "] "; }
    void Cover(const Rect&) override { log += "cover "; }
    // Only the last control passed is kept; the tests expect the show's control after opening and
    // nullptr once the desk show is destroyed.
    void Paint(ShowControl* control) override { painted = control; }
    void Activate() override { log += "activate "; }

    // Fields the tests flip between steps: a false `visible` makes the desk ignore input, and
    // `closed` is cleared by hand before each input case.
    bool visible = true, closed = false;
    // Reported as the client area; 32 x 24 is the show's starting width and the single monitor's
    // bounds.
    Rect area{0, 0, 32, 24};
    ShowControl* painted = nullptr;

private:
    testkit::TestShowHost& host_;
    testkit::TestTimers& timers_;
    RandomGenerator& random_;
};

// Member order matters: timers read host.clock, rec and windows take earlier members by reference,
// and `form` is declared last so it is destroyed first, before everything it points at.
class SingleWindowDeskTest : public ::testing::Test {
protected:
    // The show over the window, shown.
    DeskShow& Form()
    {
        // Built lazily so a test can change settings first, and rebuilt after `form.reset()`; the
        // seed 99 passed here is what the first test finds in `random`.
        if (!form) {
            form = std::make_unique<DeskShow>(windows, rec, rec, settings, timers, random, 99);
            form->Open();
        }
        return *form;
    }

    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    Recorder rec{host, timers, random};
    SingleWindowDesk windows{rec};
    SaverSettings settings;
    std::unique_ptr<DeskShow> form;
};

// Opening logs its steps in a fixed order, and End undoes them in reverse before the hide and the
// nag text.
TEST_F(SingleWindowDeskTest, ShowingStartsShowAndMusicAndClosingUndoesItInOrder)
{
    settings.ShowCursor = false;
    // "$$" in the nag text becomes a line break when shown, as the logged info text shows.
    settings.nagText = "Thanks$$for watching";
    Form();
    EXPECT_EQ(random.CurrentSeed(), 99u);
    ASSERT_EQ(form->WindowCount(), 1u);
    EXPECT_FALSE(form->SlideShowAt(0).InPreview());
    EXPECT_EQ(rec.painted, &form->SlideShowAt(0).Show());
    EXPECT_EQ(form->SlideShowAt(0).Show().Width(), 32);
    EXPECT_EQ(rec.log, "hideapp started(1) music activate ");
    rec.log.clear();
    form->End();
    EXPECT_FALSE(form->SlideShowAt(0).IntervalTimer().Enabled());
    EXPECT_EQ(rec.log, "resetmusic stopmusic stopped(1) hide info[Thanks\r\nfor watching] ");
    // Pairs are taken from the left: "$$$" gives a break followed by a lone "$".
    EXPECT_EQ(NagTextLines("a$$b$$$c"), "a\r\nb\r\n$c");
    form.reset();
    EXPECT_EQ(rec.painted, nullptr);
}

TEST_F(SingleWindowDeskTest, WhichInputEndsTheShow)
{
    // One row per input: the four exit settings, the input, whether it should close the window and
    // what HandleInput should return.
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
    // Each case resets the form, so every input meets a freshly opened show with only that row's
    // settings.
    for (const Case& c : cases) {
        settings.KeyboardPress = c.keyboard;
        settings.MousePress = c.mousePress;
        settings.MouseMove = c.mouseMove;
        settings.ShowCursor = c.showCursor;
        rec.closed = false;
        form.reset();
        // Per the table, a key closes whenever keyboard exit is on, even with the cursor shown; a
        // button closes only with mouse-press exit on and the cursor hidden, returning true; the
        // screen-save command is handled without closing; Other never closes.
        EXPECT_EQ(Form().HandleInput(c.input), c.handled) << static_cast<int>(c.input);
        EXPECT_EQ(rec.closed, c.closes) << static_cast<int>(c.input) << c.showCursor;
    }
}

// The budget holds six moves; after six, the next move asks for the password, and a refused one
// restores the budget.
TEST_F(SingleWindowDeskTest, SixMovesPerTwoSecondsAreTolerated)
{
    settings.MouseMove = true;
    settings.ShowCursor = false;
    Form();
    rec.log.clear();
    for (int i = 0; i < 6; ++i) Form().HandleInput(SaverInput::MouseMove);
    // Advancing 2000 ms refills the six used moves, so the next six still do not close.
    timers.Advance(2000);  // the budget is back at six
    for (int i = 0; i < 6; ++i) Form().HandleInput(SaverInput::MouseMove);
    EXPECT_FALSE(rec.closed);
    rec.passwordOk = false;  // a refused password keeps the show and resets the budget
    // The thirteenth move is the first over budget, so it triggers the single password check
    // logged below.
    Form().HandleInput(SaverInput::MouseMove);
    EXPECT_FALSE(rec.closed);
    EXPECT_EQ(rec.log, "verify(4242,1) ");
    EXPECT_EQ(form->MouseMoveBudget(), 6);
    rec.passwordOk = true;
    // The refused check left six moves in the budget; six more use them up, and the seventh asks
    // again, this time with the password accepted, which closes.
    for (int i = 0; i < 7; ++i) Form().HandleInput(SaverInput::MouseMove);
    EXPECT_TRUE(rec.closed);
}

// A hidden window answers false even to the screen-save command, and a key does not close it
// despite keyboard exit being on.
TEST_F(SingleWindowDeskTest, AHiddenWindowIgnoresInput)
{
    settings.KeyboardPress = true;
    rec.visible = false;
    EXPECT_FALSE(Form().HandleInput(SaverInput::ScreenSaveCommand));
    Form().HandleInput(SaverInput::KeyDown);
    EXPECT_FALSE(rec.closed);
}

// The window is moved and sized by its owner: the show follows its area
// within a monitor check, and the desk never moves it.
TEST_F(SingleWindowDeskTest, TheShowFollowsTheWindowsArea)
{
    // The empty log checked below shows that following the new area calls none of the window's
    // moving or covering methods.
    Form();
    rec.log.clear();
    rec.area = {0, 0, 48, 20};
    // The new area is only taken up at the next monitor check, so time is moved on by exactly one
    // interval.
    timers.Advance(kMonitorCheckInterval);
    EXPECT_EQ(form->SlideShowAt(0).Show().Width(), 48);
    EXPECT_EQ(form->SlideShowAt(0).Show().Height(), 20);
    EXPECT_EQ(rec.log, "");
    // A window of no size for a moment keeps the show as it is.
    rec.area = {0, 0, 0, 0};
    // A 0 x 0 area leaves one window with the show still 48 wide.
    timers.Advance(kMonitorCheckInterval);
    EXPECT_EQ(form->WindowCount(), 1u);
    EXPECT_EQ(form->SlideShowAt(0).Show().Width(), 48);
}

// The desk reports the window's client area as its single, primary monitor and hands the window
// out to one holder at a time.
TEST(SingleWindowDesk, HandsOutItsWindowOnceAtATime)
{
    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    Recorder rec{host, timers, random};
    SingleWindowDesk desk{rec};
    const std::vector<MonitorArea> monitors = desk.Monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(monitors[0].Primary);
    EXPECT_EQ(monitors[0].Bounds, (Rect{0, 0, 32, 24}));
    std::unique_ptr<MonitorWindow> window = desk.OpenWindow(monitors[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Handle(), WindowHandle(4242));
    // While the first wrapper lives, a second open returns nullptr; destroying the wrapper frees
    // the window to be opened again.
    EXPECT_EQ(desk.OpenWindow(monitors[0]), nullptr);
    window.reset();
    EXPECT_NE(desk.OpenWindow(monitors[0]), nullptr);
}

}  // namespace
}  // namespace imagesaver
