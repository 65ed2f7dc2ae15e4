/*
 * Turns each queued input message into a close attempt or nothing, as the settings allow, and says
 * whether the caller should swallow the message. Mouse moves draw on a budget that is refilled by
 * a repeating timer and after every close attempt.
 */
#include "slideshow/exit_conditions.h"

namespace imagesaver {

ExitConditions::ExitConditions(const SaverSettings& settings, TimerService& timers, std::function<void()> closeAttempt)
    : settings_(settings), closeAttempt_(std::move(closeAttempt)), mouseTimer_(timers, [this] { ResetMouseBudget(); })
{
    mouseTimer_.SetInterval(kMouseTimerInterval);
    mouseTimer_.SetEnabled(true);
}

bool ExitConditions::HandleInput(SaverInput message)
{
    // With ShowCursor on, every mouse rule below is off; keys and the screen-save command are
    // handled the same either way.
    const bool mouseEnds = !settings_.ShowCursor;
    switch (message) {
        case SaverInput::KeyDown:
        case SaverInput::SysKeyDown:
            if (settings_.KeyboardPress) CloseAttempt();
            return false;
        case SaverInput::ScreenSaveCommand:
            return true;
        case SaverInput::MouseMove:
            if (mouseEnds && settings_.MouseMove) {
                // With a budget of 6, six moves count it down to 0 and the seventh reaches the
                // else branch, so the count never drops below zero.
                if (mouseMoveBudget_ > 0)
                    --mouseMoveBudget_;
                else
                    CloseAttempt();
            }
            return false;
        case SaverInput::LeftButtonDown:
        case SaverInput::RightButtonDown:
            if (!mouseEnds || !settings_.MousePress) return false;
            CloseAttempt();
            // A click that closes is swallowed; a click the settings ignore is still dispatched.
            return true;
        case SaverInput::Other:
            return false;
    }
    return false;
}

void ExitConditions::CloseAttempt()
{
    if (closeAttempt_) closeAttempt_();
    mouseMoveBudget_ = kMouseMoveBudget;
}

}  // namespace imagesaver
