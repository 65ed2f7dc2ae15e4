// The running screen saver's window: a black full-screen window with one
// show runner and the background music, watching the input to decide when
// the saver ends.
//
// A key press, a mouse click or continued mouse movement (as the settings
// allow) makes a close attempt, which closes the window only when the
// screen-saver password check allows it. Six mouse-move messages between two
// resets of the budget (every 2 s, and after each close attempt) are
// tolerated; the seventh makes a close attempt. With ShowCursor on, the mouse
// ends nothing.
#pragma once

#include <functional>
#include <memory>

#include "base/timer.h"
#include "settings/saver_settings.h"
#include "slideshow/slide_show.h"
#include "slideshow/saver_window.h"

namespace imagesaver {

// The queued messages the form looks at before they are dispatched.
enum class SaverInput { KeyDown, SysKeyDown, ScreenSaveCommand, MouseMove, LeftButtonDown, RightButtonDown, Other };

class FullScreenWindow {
public:
    static constexpr int32_t kMouseMoveBudget = 6;
    static constexpr uint32_t kMouseTimerInterval = 2000;

    // FormCreate: the generator is seeded from `clockSeed`, the budget set.
    FullScreenWindow(SaverWindow& window, SaverSystem& system, BackgroundMusic& music, const SaverSettings& settings,
                     TimerService& timers, RandomGenerator& random, uint32_t clockSeed);
    ~FullScreenWindow();
    FullScreenWindow(const FullScreenWindow&) = delete;
    FullScreenWindow& operator=(const FullScreenWindow&) = delete;

    void FormShow();
    // Answers true when the message is handled (not to be dispatched).
    bool HandleInput(SaverInput message);
    void FormClose();
    void ResetMouseBudget() { mouseMoveBudget_ = kMouseMoveBudget; }

    SlideShow* Runner() { return runner_.get(); }
    int32_t MouseMoveBudget() const { return mouseMoveBudget_; }

private:
    void TryClose();

    SaverWindow& window_;
    SaverSystem& system_;
    BackgroundMusic& music_;
    const SaverSettings& settings_;
    TTimer mouseTimer_;
    int32_t mouseMoveBudget_ = kMouseMoveBudget;
    std::unique_ptr<SlideShow> runner_;
};

// The closing text as shown: every "$$" becomes a line break (CR LF).
std::string NagTextLines(const std::string& nagText);

}  // namespace imagesaver
