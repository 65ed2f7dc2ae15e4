// The show over every monitor of a desk, on fake monitor lists: a window and
// a show at each monitor's pixels, one deck, staggered changes, one set of
// exit rules, and monitors that change while the show runs.
#include "slideshow/desk_show.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/null/null_back_end.h"
#include "slideshow/back_end.h"
#include "testkit/logged_saver_system.h"
#include "testkit/picture_files.h"
#include "testkit/quiet_settings.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

// Declared ahead because FakeWindow keeps a Desk reference and its out-of-line members below write
// to the desk's log, open list and show.
struct Desk;

// A window over one monitor; every request goes into the desk's log.
struct FakeWindow final : MonitorWindow {
    // The handle comes from the desk: 100 for the first window opened, then 101 and so on; the
    // expected verify(...) log entries carry the handle of the window owning the password prompt.
    FakeWindow(Desk& desk, const MonitorArea& monitor, int32_t handle)
        : desk(desk), name(monitor.Name), bounds(monitor.Bounds), handle(handle)
    {
    }
    ~FakeWindow() override;
    WindowHandle Handle() const override { return WindowHandle(static_cast<uint32_t>(handle)); }
    bool Visible() const override { return visible; }
    // The client area is the monitor bounds moved to the origin, so after Cover changes bounds it
    // follows the new size.
    Rect ClientArea() const override { return {0, 0, RectWidth(bounds), RectHeight(bounds)}; }
    SlideShowPlatform Platform() override;
    void HideApplicationWindow() override;
    void Close() override;
    void Hide() override;
    void ShowInformation(const std::string& text) override;
    void Cover(const Rect& area) override;
    void Paint(ShowControl* control) override { parent.control = control; }
    void Activate() override;

    Desk& desk;
    std::string name;
    Rect bounds;
    int32_t handle;
    bool visible = true;
    testkit::TestParent parent;
};

// Plays the monitor list, the window factory and the logged system at once; window requests append
// to the same log string, which tests compare whole.
struct Desk final : DeskWindows, testkit::LoggedSaverSystem {
    // Returned by value, so a test can replace monitors between DisplayChanged calls.
    std::vector<MonitorArea> Monitors() override { return monitors; }
    std::unique_ptr<MonitorWindow> OpenWindow(const MonitorArea& monitor) override
    {
        log += "open(" + monitor.Name + ") ";
        auto window = std::make_unique<FakeWindow>(*this, monitor, 100 + nextHandle++);
        // Only raw pointers are kept; each window erases itself in its destructor, so open lists
        // just the live windows.
        open.push_back(window.get());
        return window;
    }

    // Finds a live window by monitor name, or null when none has it.
    FakeWindow* Named(const std::string& name)
    {
        for (FakeWindow* w : open)
            if (w->name == name) return w;
        return nullptr;
    }

    std::vector<MonitorArea> monitors;
    std::vector<FakeWindow*> open;
    int nextHandle = 0;
    DeskShow* show = nullptr;  // closing a window ends it, as the platform's close does
    testkit::TestShowHost host;
    // Timers run on the host's clock, so each Advance in Run moves every show's time together.
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
};

FakeWindow::~FakeWindow()
{
    desk.log += "destroy(" + name + ") ";
    // Keeps open in step with the windows that exist; the first test expects it empty once the
    // show is gone.
    std::erase(desk.open, this);
}
SlideShowPlatform FakeWindow::Platform()
{
    // Only the parent belongs to the window; the main thread, clock, pump, timers, files and
    // random generator are the desk's, shared by every monitor's show.
    return {ShowHost{parent, desk.host.main, desk.host.clock, desk.host.pump}, desk.timers, *null::NullBackEnd().Files,
            desk.random};
}
void FakeWindow::HideApplicationWindow() { desk.log += "hideapp "; }
void FakeWindow::Activate() { desk.log += "activate(" + name + ") "; }
void FakeWindow::Close()
{
    desk.log += "close(" + name + ") ";
    if (desk.show) desk.show->End();
}
void FakeWindow::Hide()
{
    desk.log += "hide(" + name + ") ";
    visible = false;
}
void FakeWindow::ShowInformation(const std::string& text) { desk.log += "info(" + name + ")[" + text + "] "; }
void FakeWindow::Cover(const Rect& area)
{
    desk.log += "cover(" + name + ") ";
    bounds = area;
}

// Monitors are secondary unless marked.
MonitorArea Monitor(const char* name, Rect bounds, bool primary = false) { return {name, bounds, primary}; }

const std::vector<MonitorArea> kOne{Monitor("A", {0, 0, 64, 48}, true)};
const std::vector<MonitorArea> kSideBySide{Monitor("A", {0, 0, 64, 48}, true), Monitor("B", {64, 0, 104, 30})};
const std::vector<MonitorArea> kLeftOfPrimary{Monitor("A", {0, 0, 64, 48}, true), Monitor("B", {-40, 0, 0, 30})};
// Listed with the primary in the middle and in neither name nor position order; the first test
// expects the show to order them A, B, C, primary first.
const std::vector<MonitorArea> kThreeSizes{Monitor("C", {64, -10, 96, 14}), Monitor("A", {0, 0, 64, 48}, true),
                                           Monitor("B", {-80, 0, 0, 60})};

class DeskShowTest : public ::testing::Test {
protected:
    DeskShowTest()
    {
        settings.KeyboardPress = true;
        // Six 16x12 pictures, each one solid colour, so any two files differ; KeyboardPress is on
        // so a key ends the show unless a test says otherwise.
        const Bgr colours[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
        for (int i = 0; i < 6; ++i) {
            Bitmap24 picture(16, 12);
            picture.Fill(colours[i]);
            const std::string path = folder.Path() + std::to_string(i) + ".bmp";
            testkit::WriteBmp(path, picture);
            all.push_back(path);
        }
    }

    DeskShow& Start(const std::vector<MonitorArea>& monitors, size_t pictures)
    {
        desk.monitors = monitors;
        settings.PictureList.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(pictures));
        // Each call builds a fresh show with seed 99 from the current monitors and the first
        // `pictures` files.
        show = std::make_unique<DeskShow>(desk, desk, desk, settings, desk.timers, desk.random, 99);
        desk.show = show.get();
        show->Open();
        // Runs after Open, over whatever windows Open made.
        InLine();
        return *show;
    }

    // In-line transitions: each ends inside its tick.
    void InLine()
    {
        for (size_t i = 0; i < show->WindowCount(); ++i) show->SlideShowAt(i).Show().Threaded = false;
    }

    // Moves time on by `ms`, in steps, letting every picture being prepared finish first.
    void Run(uint64_t ms)
    {
        for (uint64_t t = 0; t < ms; t += 10) {
            // Waiting for every preparation before each 10 ms step makes a run's timing
            // independent of how fast the worker loads a file.
            for (size_t i = 0; i < show->WindowCount(); ++i) show->SlideShowAt(i).Show().WaitForPreparation();
            desk.timers.Advance(10);
        }
    }

    std::vector<std::string> Showing()
    {
        std::vector<std::string> files;
        // One file per window, in the show's window order, which puts the primary first.
        for (size_t i = 0; i < show->WindowCount(); ++i) files.push_back(show->SlideShowAt(i).CurrentFile());
        return files;
    }

    imagesaver::testing::TempFolder folder;
    std::vector<std::string> all;
    Desk desk;
    SaverSettings settings = testkit::QuietSettings();
    // Declared last so it is destroyed first, while desk and its log still exist for the windows'
    // destructors.
    std::unique_ptr<DeskShow> show;
};

TEST_F(DeskShowTest, AWindowAndAShowAtEachMonitorsPixels)
{
    struct Case {
        const char* desk;
        std::vector<MonitorArea> monitors;
        std::vector<std::string> order;
    } cases[] = {
        {"one", kOne, {"A"}},
        {"two side by side", kSideBySide, {"A", "B"}},
        {"one left of the primary", kLeftOfPrimary, {"A", "B"}},
        {"three of different sizes", kThreeSizes, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        desk.log.clear();
        Start(c.monitors, 6);
        ASSERT_EQ(show->WindowCount(), c.order.size()) << c.desk;
        for (size_t i = 0; i < c.order.size(); ++i) {
            const MonitorArea& monitor = show->Monitor(i);
            EXPECT_EQ(monitor.Name, c.order[i]) << c.desk;
            EXPECT_EQ(monitor.Primary, i == 0) << c.desk;
            FakeWindow* window = desk.Named(monitor.Name);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->bounds, monitor.Bounds) << c.desk;
            EXPECT_EQ(window->parent.control, &show->SlideShowAt(i).Show()) << c.desk;
            // Each show is sized to its own monitor, not to the desk.
            EXPECT_EQ(show->SlideShowAt(i).Show().Width(), RectWidth(monitor.Bounds)) << c.desk;
            EXPECT_EQ(show->SlideShowAt(i).Show().Height(), RectHeight(monitor.Bounds)) << c.desk;
            EXPECT_FALSE(show->SlideShowAt(i).InPreview());
        }
        // Told once, whatever the number of monitors.
        EXPECT_NE(desk.log.find("hideapp started(1) music "), std::string::npos) << desk.log;
        // 200 ms must be enough for every monitor to load and show its first picture.
        Run(200);
        std::vector<std::string> shown = Showing();
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FALSE(shown[i].empty()) << c.desk << ": nothing on " << c.order[i];
            const Bitmap24& screen = show->SlideShowAt(i).Show().PaintBuffer();
            EXPECT_EQ(screen.Width(), RectWidth(show->Monitor(i).Bounds)) << c.desk;
        }
        // Six pictures and at most three monitors: no two monitors start on the same file.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << c.desk;
        // Dropping the show destroys every window, so the next case starts with none open.
        show.reset();
        EXPECT_TRUE(desk.open.empty());
    }
}

TEST_F(DeskShowTest, NoTwoMonitorsShowTheSamePictureAndTheyChangeInTurn)
{
    for (bool shuffled : {false, true}) {
        settings.RandomImage = shuffled;
        // Four pictures on three monitors leave one spare, so every change must take the picture
        // no monitor is showing; the check below holds this at every 10 ms step.
        Start(kThreeSizes, 4);
        Run(200);
        std::vector<std::string> before = Showing();
        std::vector<uint64_t> changedAt(3, 0);
        std::vector<int> changes(3, 0);
        for (uint64_t t = 0; t < 30000; t += 10) {
            Run(10);
            const std::vector<std::string> now = Showing();
            ASSERT_EQ(std::set<std::string>(now.begin(), now.end()).size(), 3u) << "at " << t << " ms";
            for (size_t i = 0; i < 3; ++i) {
                if (now[i] == before[i]) continue;
                // No two monitors change within a quarter of the interval of each other.
                for (size_t j = 0; j < 3; ++j) {
                    if (j != i && changes[j] > 0) {
                        // With a 2 s interval a quarter is 500 ms; only monitors that have changed
                        // at least once are compared.
                        EXPECT_GE(t - changedAt[j], 500u) << i << " after " << j;
                    }
                }
                changedAt[i] = t;
                ++changes[i];
            }
            before = now;
        }
        // Over 30 s each monitor changes at least six times, in sequential and shuffled order
        // alike.
        for (size_t i = 0; i < 3; ++i) EXPECT_GE(changes[i], 6) << "monitor " << i;
        show.reset();
    }
}

TEST_F(DeskShowTest, MonitorsThatComeTogetherAreKeptApart)
{
    Start(kSideBySide, 6);
    Run(5000);
    // As if the transitions' lengths had brought both ticks to the same moment.
    for (size_t i = 0; i < 2; ++i) {
        // Disabling first and re-enabling after the new 300 ms interval restarts both timers
        // together, so both would fire at the same moment.
        show->SlideShowAt(i).IntervalTimer().SetEnabled(false);
        show->SlideShowAt(i).IntervalTimer().SetInterval(300);
        show->SlideShowAt(i).IntervalTimer().SetEnabled(true);
    }
    const std::vector<std::string> before = Showing();
    Run(300);
    const std::vector<std::string> first = Showing();
    // One changes; the other is held for half its share of the 2 s interval.
    ASSERT_NE(first[0] != before[0], first[1] != before[1]);
    // Index of the monitor that did not change.
    const size_t held = first[0] == before[0] ? 0 : 1;
    // (The in-line transition that came first moved the test's clock on a little.)
    Run(400);
    EXPECT_EQ(Showing()[held], before[held]);
    // The 2 s interval split over two monitors gives each a 1000 ms share and a hold of 500 ms:
    // unchanged at 700 ms, changed by 820 ms.
    Run(120);
    EXPECT_NE(Showing()[held], before[held]);
    EXPECT_NE(Showing()[0], Showing()[1]);
}

TEST_F(DeskShowTest, TwoPicturesOnTwoMonitorsBothChange)
{
    Start(kSideBySide, 2);
    Run(200);
    // With only two pictures on two monitors there is no spare, yet each must still change.
    EXPECT_NE(Showing()[0], Showing()[1]);
    std::vector<std::vector<std::string>> seen(2);
    for (int i = 0; i < 600; ++i) {
        Run(10);
        for (size_t m = 0; m < 2; ++m)
            if (seen[m].empty() || seen[m].back() != Showing()[m]) seen[m].push_back(Showing()[m]);
    }
    // Three entries in a monitor's history mean at least two changes in the 6 s.
    for (size_t m = 0; m < 2; ++m) EXPECT_GE(seen[m].size(), 3u) << "monitor " << m;
}

TEST_F(DeskShowTest, AKeyOnAnyMonitorEndsTheWholeShowOnce)
{
    // The expected info text shows $$ in the nag text turned into \r\n.
    settings.nagText = "Bye$$now";
    Start(kThreeSizes, 6);
    Run(200);
    desk.log.clear();
    EXPECT_FALSE(show->HandleInput(SaverInput::KeyDown));
    // The password is asked once, owned by the primary window; its close ends every window.
    EXPECT_EQ(desk.log,
              "verify(100,1) close(A) resetmusic stopmusic stopped(1) hide(A) hide(B) hide(C) info(A)[Bye\r\nnow] ");
    // Every interval timer stops, not only the primary's.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(show->SlideShowAt(i).IntervalTimer().Enabled());
    desk.log.clear();
    show->End();  // another window's close
    EXPECT_FALSE(show->HandleInput(SaverInput::KeyDown));
    // A second End and a further key do nothing: the show ends only once.
    EXPECT_EQ(desk.log, "");
}

TEST_F(DeskShowTest, TheMouseBudgetCountsAcrossMonitors)
{
    settings.KeyboardPress = false;
    settings.MouseMove = true;
    settings.ShowCursor = false;
    Start(kSideBySide, 2);
    desk.log.clear();
    desk.passwordOk = false;
    // Six moves, wherever they are, are tolerated; the seventh makes an attempt.
    for (int i = 0; i < 6; ++i) show->HandleInput(SaverInput::MouseMove);
    // The budget counts down from six, so after six moves it reads 0.
    EXPECT_EQ(show->MouseMoveBudget(), 0);
    EXPECT_EQ(desk.log, "");
    show->HandleInput(SaverInput::MouseMove);
    EXPECT_EQ(desk.log, "verify(100,1) ");
    // The wrong password (passwordOk false) leaves the show open and refills the budget to six.
    EXPECT_EQ(show->MouseMoveBudget(), 6);
    EXPECT_FALSE(show->Closed());
}

TEST_F(DeskShowTest, ExitRulesAsConfigured)
{
    struct Case {
        bool keyboard, mousePress, showCursor;
        SaverInput input;
        // closes is whether the show ends; handled is what HandleInput returns: a key that ends
        // the show is not reported handled, ScreenSaveCommand is handled without closing, and a
        // right button with the cursor shown does neither.
        bool closes, handled;
    } cases[] = {
        {true, false, false, SaverInput::KeyDown, true, false},
        {false, true, false, SaverInput::KeyDown, false, false},
        {false, true, false, SaverInput::LeftButtonDown, true, true},
        {false, true, true, SaverInput::RightButtonDown, false, false},
        {false, false, false, SaverInput::ScreenSaveCommand, false, true},
    };
    for (const Case& c : cases) {
        settings.KeyboardPress = c.keyboard;
        settings.MousePress = c.mousePress;
        settings.ShowCursor = c.showCursor;
        Start(kSideBySide, 2);
        EXPECT_EQ(show->HandleInput(c.input), c.handled) << static_cast<int>(c.input);
        EXPECT_EQ(show->Closed(), c.closes) << static_cast<int>(c.input);
        show.reset();
    }
}

TEST_F(DeskShowTest, AMonitorUnpluggedTakesItsWindowAndTheOthersGoOn)
{
    Start(kThreeSizes, 6);
    Run(300);
    desk.log.clear();
    desk.monitors = {kThreeSizes[1], kThreeSizes[0]};  // B is gone
    show->DisplayChanged();
    EXPECT_EQ(desk.log, "destroy(B) ");
    ASSERT_EQ(show->WindowCount(), 2u);
    EXPECT_EQ(show->Monitor(0).Name, "A");
    EXPECT_EQ(show->Monitor(1).Name, "C");
    const std::vector<std::string> before = Showing();
    Run(6000);
    const std::vector<std::string> after = Showing();
    EXPECT_NE(before[0], after[0]);
    EXPECT_NE(before[1], after[1]);
    EXPECT_FALSE(show->Closed());
    EXPECT_EQ(show->Deck().Seated(), 2u);
}

TEST_F(DeskShowTest, AMonitorWithANewResolutionGetsItsWindowResized)
{
    Start(kSideBySide, 6);
    Run(300);
    desk.log.clear();
    desk.monitors = {kSideBySide[0], Monitor("B", {64, 0, 144, 60})};
    show->DisplayChanged();
    // A changed size for a known monitor is handled by Cover on its window, not by a new window.
    EXPECT_EQ(desk.log, "cover(B) ");
    EXPECT_EQ(desk.Named("B")->bounds, (Rect{64, 0, 144, 60}));
    EXPECT_EQ(show->SlideShowAt(1).Show().Width(), 80);
    EXPECT_EQ(show->SlideShowAt(1).Show().Height(), 60);
    Run(6000);
    // After the next pictures the paint buffer is built at the new width.
    EXPECT_EQ(show->SlideShowAt(1).Show().PaintBuffer().Width(), 80);
    // Nothing changed: nothing done.
    desk.log.clear();
    show->DisplayChanged();
    EXPECT_EQ(desk.log, "");
}

TEST_F(DeskShowTest, ThePrimaryUnpluggedHandsItsPartToTheNewPrimary)
{
    settings.nagText = "x";
    Start(kSideBySide, 6);
    Run(300);
    desk.log.clear();
    desk.monitors = {Monitor("B", {0, 0, 40, 30}, true)};
    show->DisplayChanged();
    // The primary's window goes and B's is moved to its new bounds; B now owns the password
    // prompt, which the expected verify(101,1) shows.
    EXPECT_EQ(desk.log, "destroy(A) cover(B) ");
    ASSERT_EQ(show->WindowCount(), 1u);
    EXPECT_TRUE(show->Monitor(0).Primary);
    desk.log.clear();
    show->HandleInput(SaverInput::KeyDown);
    EXPECT_EQ(desk.log, "verify(101,1) close(B) resetmusic stopmusic stopped(1) hide(B) info(B)[x] ");
}

TEST_F(DeskShowTest, AMonitorPluggedInGetsAShowAndAMomentWithoutMonitorsChangesNothing)
{
    Start(kOne, 6);
    Run(300);
    desk.log.clear();
    desk.monitors = {};
    // An empty list is ignored: no window is destroyed, so a moment without monitors does not end
    // the show.
    show->DisplayChanged();
    EXPECT_EQ(desk.log, "");
    desk.monitors = kLeftOfPrimary;
    show->DisplayChanged();
    EXPECT_EQ(desk.log, "open(B) ");
    ASSERT_EQ(show->WindowCount(), 2u);
    // The new monitor's show is made in-line again, as InLine only reached the shows that existed.
    InLine();
    Run(300);
    EXPECT_FALSE(show->SlideShowAt(1).CurrentFile().empty());
    EXPECT_NE(show->SlideShowAt(0).CurrentFile(), show->SlideShowAt(1).CurrentFile());
}

TEST_F(DeskShowTest, TheMonitorsAreLookedAtEverySecondUntilTheShowCloses)
{
    Start(kOne, 6);
    // Opening activates the primary window after the music starts.
    EXPECT_NE(desk.log.find("music activate(A) "), std::string::npos) << desk.log;
    desk.log.clear();
    desk.monitors = kSideBySide;
    Run(kMonitorCheckInterval);
    // A window came: the primary window has the keyboard again.
    EXPECT_EQ(desk.log, "open(B) activate(A) ");
    desk.log.clear();
    desk.monitors = {Monitor("A", {0, 0, 80, 60}, true), kSideBySide[1]};
    Run(kMonitorCheckInterval);
    EXPECT_EQ(desk.log, "cover(A) ");  // the same windows: nothing activated
    show->End();
    desk.log.clear();
    desk.monitors = kOne;
    // After End the polling stops: two intervals pass with a changed list and nothing is opened,
    // covered or destroyed.
    Run(2 * kMonitorCheckInterval);
    EXPECT_EQ(desk.log, "");
    EXPECT_EQ(show->WindowCount(), 2u);
}

// The back end's loop under the one start-to-close sequence: attached before
// the show opens, run until the desk has closed, let go before the windows go.
struct ScriptedLoop final : DeskLoop {
    explicit ScriptedLoop(Desk& desk) : desk(desk) {}
    void Attach(DeskShow* show) override
    {
        // Null means detach; desk.show follows it so a window's Close reaches the attached show
        // only.
        desk.log += show ? "attach " : "detach ";
        desk.show = show;
    }
    void Run(const std::function<bool()>& done) override
    {
        desk.log += "run ";
        EXPECT_FALSE(done());
        // The scripted loop presses one key, which must end the desk and make done true.
        desk.show->HandleInput(SaverInput::KeyDown);
        EXPECT_TRUE(done());
    }
    Desk& desk;
};

TEST_F(DeskShowTest, RunDeskShowsRunsAndClosesInOrder)
{
    desk.monitors = kOne;
    ScriptedLoop loop(desk);
    const ShowBackEnd backEnd{.Timers = &desk.timers, .Desk = &desk, .System = &desk, .Music = &desk, .Loop = &loop};
    EXPECT_TRUE(RunDesk(backEnd, settings, desk.random, 99));
    // RunDesk seeds the random generator with the given seed.
    EXPECT_EQ(desk.random.CurrentSeed(), 99u);
    EXPECT_EQ(desk.log,
              "attach open(A) hideapp started(1) music activate(A) run verify(100,1) close(A) resetmusic stopmusic "
              "stopped(1) hide(A) detach destroy(A) ");
    EXPECT_EQ(desk.show, nullptr);

    desk.log.clear();
    desk.monitors = {};
    EXPECT_FALSE(RunDesk(backEnd, settings, desk.random, 99));
    // With no monitors RunDesk attaches and detaches, never runs the loop, and returns false.
    EXPECT_EQ(desk.log, "attach detach ");
}

TEST_F(DeskShowTest, NoMonitorNoShow)
{
    desk.monitors = {};
    show = std::make_unique<DeskShow>(desk, desk, desk, settings, desk.timers, desk.random, 99);
    // Without monitors Open fails, makes no window, and input is left unhandled.
    EXPECT_FALSE(show->Open());
    EXPECT_EQ(show->WindowCount(), 0u);
    EXPECT_FALSE(show->HandleInput(SaverInput::KeyDown));
}

}  // namespace
}  // namespace imagesaver
