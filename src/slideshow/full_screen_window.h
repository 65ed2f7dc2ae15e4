// The running screen saver's window: a black full-screen window with one
// show runner and the background music, watching the input to decide when
// the saver ends.
//
// The input that makes a close attempt is ExitConditions'; an attempt closes
// the window only when the screen-saver password check allows it. The show
// over every monitor of a desk is DeskShow's.
#pragma once

#include <functional>
#include <memory>

#include "base/timer.h"
#include "settings/saver_settings.h"
#include "slideshow/exit_conditions.h"
#include "slideshow/slide_show.h"
#include "slideshow/saver_window.h"

namespace imagesaver {

class FullScreenWindow {
public:
    static constexpr int32_t kMouseMoveBudget = ExitConditions::kMouseMoveBudget;
    static constexpr uint32_t kMouseTimerInterval = ExitConditions::kMouseTimerInterval;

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
    void ResetMouseBudget() { exit_.ResetMouseBudget(); }

    SlideShow* Runner() { return runner_.get(); }
    int32_t MouseMoveBudget() const { return exit_.MouseMoveBudget(); }

private:
    void TryClose();

    SaverWindow& window_;
    SaverSystem& system_;
    BackgroundMusic& music_;
    const SaverSettings& settings_;
    ExitConditions exit_;
    std::unique_ptr<SlideShow> runner_;
};

// The closing text as shown: every "$$" becomes a line break (CR LF).
std::string NagTextLines(const std::string& nagText);

}  // namespace imagesaver
