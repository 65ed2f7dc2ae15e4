// The running screen saver over every monitor of the desk: one black
// full-screen window per monitor, each with its own show at its monitor's
// pixels (its own transitions, its own timer), all dealing from one
// SharedPictureDeck, their picture changes staggered over the interval: each
// monitor's first interval is longer by its share (StaggerDelay), and a
// monitor whose tick comes less than half a share after another monitor's
// change waits for the rest of that half, so transitions of different lengths
// never bring the changes together.
//
// The desk is one saver: input on any window goes to one ExitConditions (one
// mouse budget for all monitors); a close attempt asks for the password once,
// owned by the primary monitor's window, and closes the primary window, whose
// close ends the whole show (End, once, whichever window closes first).
// The system is told once that a saver runs, the music plays once, and the
// closing text shows once, on the primary monitor.
//
// When the monitors change (WM_DISPLAYCHANGE on Windows), DisplayChanged
// follows them by name: a monitor gone takes its window and show with it, a
// monitor with a new area gets its window moved and its show resized, a new
// monitor gets a window and a show of its own; the others go on as they were.
// While the show runs the desk also looks at the monitors itself every
// kMonitorCheckInterval, for systems that send no change (Wine, SDL on X11),
// and gives the primary window the keyboard again when windows came or went.
//
// A single window (one of its own, or one another program hands over) is a
// desk of one monitor (SingleWindowDesk). The platform makes the windows
// (DeskWindows); the preview is not a desk show. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/timer.h"
#include "library/picture_library.h"
#include "settings/saver_settings.h"
#include "slideshow/exit_conditions.h"
#include "slideshow/monitor_layout.h"
#include "slideshow/saver_window.h"
#include "slideshow/shared_picture_deck.h"
#include "slideshow/slide_show.h"

namespace imagesaver {

inline constexpr uint32_t kMonitorCheckInterval = 1000;  // milliseconds

// A full-screen window over one monitor.
class MonitorWindow : public SaverWindow {
public:
    // Moves the window over `bounds` (virtual-desktop pixels).
    virtual void Cover(const Rect& bounds) = 0;
    // The show control the window paints from now on; nullptr: none (black).
    virtual void Paint(ShowControl* control) = 0;
    // Raises the window and gives it the keyboard.
    virtual void Activate() = 0;
};

// The platform's monitors and its windows over them.
class DeskWindows {
public:
    virtual ~DeskWindows() = default;
    // The monitors as they are now, in physical pixels (DeskLayout orders them).
    virtual std::vector<MonitorArea> Monitors() = 0;
    // A black, topmost, borderless window over `monitor`, shown; nullptr when
    // none could be made. Destroying it closes it without ending the show.
    virtual std::unique_ptr<MonitorWindow> OpenWindow(const MonitorArea& monitor) = 0;
};

class DeskShow {
public:
    // The constructor: the generator is seeded from `clockSeed`, the budget set.
    DeskShow(DeskWindows& windows, SaverSystem& system, BackgroundMusic& music, const SaverSettings& settings,
             TimerService& timers, RandomGenerator& random, uint32_t clockSeed, PictureLibrary* library = nullptr,
             const CaptionSources* captions = nullptr);
    ~DeskShow();
    DeskShow(const DeskShow&) = delete;
    DeskShow& operator=(const DeskShow&) = delete;

    // Opens a window with its show on every monitor (a second call starts a
    // transition on each instead), tells the system a saver runs, starts the
    // music, activates the primary window and starts looking at the monitors.
    // False when no window could be opened.
    bool Open();
    // Input on any of the windows; answers true when the message is handled
    // (not to be dispatched).
    bool HandleInput(SaverInput message);
    // The end of the whole show; only the first call does anything.
    void End();
    // Follows the monitors as they are now; a moment without any keeps the windows.
    void DisplayChanged();

    size_t WindowCount() const { return screens_.size(); }
    // The primary monitor's first, then the others left to right, top to bottom.
    const MonitorArea& Monitor(size_t i) const { return screens_.at(i).monitor; }
    MonitorWindow& Window(size_t i) { return *screens_.at(i).window; }
    SlideShow& SlideShowAt(size_t i) { return *screens_.at(i).slideShow; }
    int32_t MouseMoveBudget() const { return exit_.MouseMoveBudget(); }
    const SharedPictureDeck& Deck() const { return deck_; }
    bool Closed() const { return closed_; }

private:
    struct Screen {
        MonitorArea monitor;
        std::unique_ptr<MonitorWindow> window;
        std::unique_ptr<SlideShow> slideShow;  // declared after its window: it goes first
        std::optional<uint64_t> changedAt;     // the clock when its picture last changed
    };

    bool Open(const MonitorArea& monitor, size_t position, size_t count);
    void Close(Screen& screen);
    void CheckMonitors();
    void TryClose();
    uint32_t PauseBeforeChange(const SlideShow& slideShow);

    DeskWindows& windows_;
    SaverSystem& system_;
    BackgroundMusic& music_;
    const SaverSettings& settings_;
    ExitConditions exit_;
    PictureLibrary* library_;  // none: each show's own catalog of the settings' list
    const CaptionSources* captions_;
    SharedPictureDeck deck_;  // declared before the shows that deal from it
    std::vector<Screen> screens_;
    Timer monitorCheck_;
    bool closed_ = false;
};

// The closing text as shown: every "$$" becomes a line break (CR LF).
std::string NagTextLines(const std::string& nagText);

}  // namespace imagesaver
