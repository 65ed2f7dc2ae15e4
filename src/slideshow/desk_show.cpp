/*
 * Runs one slide show per monitor window as a single saver. Open lays out the desk, opens a window
 * and a SlideShow per monitor, each seated on the shared deck with its desk position and the
 * desk's size, then starts the system state, the music and the periodic monitor check. Before
 * changing its picture each show asks PauseBeforeChange, which spaces changes across screens using
 * each Screen's changedAt. Input passes through ExitConditions, whose close request calls
 * TryClose; End stops everything once, after which closed_ turns away input and layout changes.
 * DisplayChanged, also driven by the timer, compares the monitor lists by name and keeps screens_
 * in desk order.
 */
#include "slideshow/desk_show.h"

#include <algorithm>
#include <cstdint>

namespace imagesaver {

std::string NagTextLines(const std::string& nagText)
{
    std::string text;
    for (size_t i = 0; i < nagText.size(); ++i) {
        // compare clips to the characters left, so a lone '$' at the end stays; ++i skips the
        // second '$', so "a$$$b" becomes "a", CR LF, "$b".
        if (nagText.compare(i, 2, "$$") == 0) {
            text += "\r\n";
            ++i;
        } else {
            text += nagText[i];
        }
    }
    return text;
}

DeskShow::DeskShow(DeskWindows& windows, SaverSystem& system, BackgroundMusic& music, const SaverSettings& settings,
                   TimerService& timers, RandomGenerator& random, uint32_t clockSeed, PictureLibrary* library,
                   const CaptionSources* captions)
    : windows_(windows),
      system_(system),
      music_(music),
      settings_(settings),
      exit_(settings, timers, [this] { TryClose(); }),
      library_(library),
      captions_(captions),
      deck_(random, library),
      monitorCheck_(timers, [this] { CheckMonitors(); })
{
    // Seeding happens in the body, after the deck was built with `random`; the monitor check stays
    // off until Open enables it.
    random.Seed(clockSeed);
    monitorCheck_.SetEnabled(false);
    monitorCheck_.SetInterval(kMonitorCheckInterval);
}

DeskShow::~DeskShow()
{
    // Windows are only hidden by End, so every screen is torn down here.
    for (Screen& screen : screens_) Close(screen);
}

bool DeskShow::Open(const MonitorArea& monitor, size_t position, size_t count)
{
    std::unique_ptr<MonitorWindow> window = windows_.OpenWindow(monitor);
    if (!window) return false;
    Screen screen{monitor, std::move(window), nullptr, std::nullopt};
    SlideShowPlatform platform = screen.window->Platform();
    if (library_) {
        platform.Pictures = &library_->Catalog();
        platform.History = library_;
        platform.Metadata = library_;
    }
    platform.Captions = captions_;
    screen.slideShow =
        std::make_unique<SlideShow>(platform, settings_, screen.window->ClientArea(), DeskSeat{deck_, position, count});
    screen.window->Paint(&screen.slideShow->Show());
    // The hook captures the SlideShow's heap address, which stays valid while the Screen itself is
    // moved into or within the vector.
    screen.slideShow->PauseBeforeChange = [this, slideShow = screen.slideShow.get()] {
        return PauseBeforeChange(*slideShow);
    };
    screens_.push_back(std::move(screen));
    return true;
}

void DeskShow::Close(Screen& screen)
{
    // Painting is detached first so the window never paints from a freed control; the show then
    // goes before its window.
    if (screen.window) screen.window->Paint(nullptr);
    screen.slideShow.reset();
    screen.window.reset();
}

uint32_t DeskShow::PauseBeforeChange(const SlideShow& slideShow)
{
    const auto self = std::find_if(screens_.begin(), screens_.end(),
                                   [&](const Screen& s) { return s.slideShow.get() == &slideShow; });
    // A show whose screen is no longer listed is never held back.
    if (self == screens_.end()) return 0;
    // ImageInterval times 1000, clamped to 32 bits; the gap is half of one stagger share.
    const int64_t interval = std::clamp<int64_t>(int64_t{settings_.ImageInterval} * 1000, 0, UINT32_MAX);
    const uint64_t gap = StaggerDelay(1, screens_.size(), static_cast<uint32_t>(interval)) / 2;
    const uint64_t now = self->window->Platform().Show.Clock.TickCount();
    uint64_t pause = 0;
    // Takes the longest remainder: with a 2000 ms gap and another screen changed 500 ms ago, the
    // pause is 1500; changedAt is stamped only when no pause is returned.
    for (const Screen& other : screens_)
        if (&other != &*self && other.changedAt && now - *other.changedAt < gap)
            pause = std::max(pause, gap - (now - *other.changedAt));
    if (pause == 0) self->changedAt = now;
    return static_cast<uint32_t>(pause);
}

bool DeskShow::Open()
{
    if (!screens_.empty()) {
        // A second call opens nothing: each existing show starts a transition.
        for (Screen& screen : screens_) screen.slideShow->Show().Start();
    } else {
        const std::vector<MonitorArea> desk = DeskLayout(windows_.Monitors());
        // Each seat gets its desk index and the desk's full size, even when other windows fail to
        // open.
        for (size_t i = 0; i < desk.size(); ++i) Open(desk[i], i, desk.size());
        if (screens_.empty()) return false;
    }
    screens_.front().window->HideApplicationWindow();
    system_.SaverStarted(!settings_.ShowCursor);
    music_.StartBackgroundMusic();
    for (Screen& screen : screens_) screen.slideShow->Show().Refresh();
    screens_.front().window->Activate();
    monitorCheck_.SetEnabled(true);
    return true;
}

// A list that has not changed changes nothing.
void DeskShow::CheckMonitors()
{
    const size_t windows = screens_.size();
    DisplayChanged();
    // Only a change in the window count gives the primary window the keyboard again; a moved
    // monitor leaves focus alone.
    if (screens_.size() != windows && !screens_.empty()) screens_.front().window->Activate();
}

bool DeskShow::HandleInput(SaverInput message)
{
    // After End, or while no window is visible, input is left unhandled so it is dispatched as
    // usual.
    if (closed_) return false;
    if (std::none_of(screens_.begin(), screens_.end(), [](const Screen& s) { return s.window->Visible(); }))
        return false;
    return exit_.HandleInput(message);
}

// The budget is reset after each attempt, whether the show closed or not.
void DeskShow::TryClose()
{
    if (screens_.empty()) return;
    const bool verified = system_.VerifySaverPassword(screens_.front().window->Handle(), true);
    // The monitors may have changed while the password was asked for.
    if (verified && !screens_.empty()) screens_.front().window->Close();
}

void DeskShow::End()
{
    if (closed_) return;
    // Set first, so a repeated End and any input or display change during teardown return early.
    closed_ = true;
    monitorCheck_.SetEnabled(false);
    music_.ResetMusic();
    music_.StopMusic();
    for (Screen& screen : screens_) {
        screen.slideShow->Show().Stop();
        // The interval timer is disabled as well as the show stopped, so it does not fire after
        // the end.
        screen.slideShow->IntervalTimer().SetEnabled(false);
    }
    system_.SaverStopped(true);
    // Windows are only hidden; they and their shows live until the destructor.
    for (Screen& screen : screens_) screen.window->Hide();
    if (!settings_.nagText.empty() && !screens_.empty())
        screens_.front().window->ShowInformation(NagTextLines(settings_.nagText));
}

void DeskShow::DisplayChanged()
{
    if (closed_) return;
    const std::vector<MonitorArea> now = DeskLayout(windows_.Monitors());
    if (now.empty()) return;
    std::vector<MonitorArea> before;
    for (const Screen& screen : screens_) before.push_back(screen.monitor);
    const LayoutChange change = CompareLayouts(before, now);
    if (change.Empty()) return;
    auto named = [this](const std::string& name) {
        return std::find_if(screens_.begin(), screens_.end(), [&](const Screen& s) { return s.monitor.Name == name; });
    };
    // Each closed name is looked up among the current screens and its screen erased at once.
    for (const std::string& name : change.Closed) {
        const auto screen = named(name);
        Close(*screen);
        screens_.erase(screen);
    }
    for (const MonitorArea& monitor : change.Moved) {
        Screen& screen = *named(monitor.Name);
        screen.monitor = monitor;
        screen.window->Cover(monitor.Bounds);
        const Rect client = screen.window->ClientArea();
        screen.slideShow->Show().SetBounds(client.Left, client.Top, RectWidth(client), RectHeight(client));
    }
    for (const MonitorArea& monitor : change.Added) {
        // The new screen's seat is its index in the new layout.
        const auto position = static_cast<size_t>(std::find(now.begin(), now.end(), monitor) - now.begin());
        if (Open(monitor, position, now.size())) screens_.back().slideShow->Show().Refresh();
    }
    // In the order of the desk: the primary monitor's window first.
    std::stable_sort(screens_.begin(), screens_.end(), [&](const Screen& a, const Screen& b) {
        // Screens are ordered by the position of their monitor's name in `now`, compared as
        // iterators; stable_sort keeps the order of screens that compare equal.
        auto at = [&](const Screen& s) {
            return std::find_if(now.begin(), now.end(), [&](const MonitorArea& m) { return m.Name == s.monitor.Name; });
        };
        return at(a) < at(b);
    });
}

}  // namespace imagesaver
