// Which input ends the running screen saver, for one window or for the
// windows of every monitor alike.
//
// A key press, a mouse click or continued mouse movement (as the settings
// allow) makes a close attempt. Six mouse-move messages between two resets of
// the budget (every 2 s, and after each close attempt) are tolerated; the
// seventh makes a close attempt. With ShowCursor on, the mouse ends nothing.
// The budget is one for all the windows it watches: moves on every monitor
// count against it.
#pragma once

#include <cstdint>
#include <functional>

#include "base/timer.h"
#include "settings/saver_settings.h"

namespace imagesaver {

// The queued messages the show looks at before they are dispatched.
enum class SaverInput { KeyDown, SysKeyDown, ScreenSaveCommand, MouseMove, LeftButtonDown, RightButtonDown, Other };

class ExitConditions {
public:
    static constexpr int32_t kMouseMoveBudget = 6;
    static constexpr uint32_t kMouseTimerInterval = 2000;

    // `closeAttempt` runs for each input that ends the show as configured; the
    // budget is reset after it.
    ExitConditions(const SaverSettings& settings, TimerService& timers, std::function<void()> closeAttempt);

    // Answers true when the message is handled (not to be dispatched).
    bool HandleInput(SaverInput message);
    void ResetMouseBudget() { mouseMoveBudget_ = kMouseMoveBudget; }
    int32_t MouseMoveBudget() const { return mouseMoveBudget_; }

private:
    void CloseAttempt();

    const SaverSettings& settings_;
    std::function<void()> closeAttempt_;
    Timer mouseTimer_;
    int32_t mouseMoveBudget_ = kMouseMoveBudget;
};

}  // namespace imagesaver
