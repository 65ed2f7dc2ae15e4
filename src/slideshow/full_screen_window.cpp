/*
 * Runs the full-screen saver window. The constructor seeds the generator and routes close attempts
 * to a password-checked close. FormShow hides the application window, marks the saver as running,
 * starts or restarts the show and starts the music. Input is passed to ExitConditions only while
 * the window is visible. FormClose stops the music and the show, marks the saver as stopped, hides
 * the window and shows the closing text.
 */
#include "slideshow/full_screen_window.h"

namespace imagesaver {

std::string NagTextLines(const std::string& nagText)
{
    std::string text;
    for (size_t i = 0; i < nagText.size(); ++i) {
        // compare clamps its count at the string's end, so a lone trailing '$' is copied
        // unchanged. ++i skips the second '$', so "a$$b" becomes "a", CR LF, "b", and "$$$"
        // becomes a break followed by "$".
        if (nagText.compare(i, 2, "$$") == 0) {
            text += "\r\n";
            ++i;
        } else {
            text += nagText[i];
        }
    }
    return text;
}

FullScreenWindow::FullScreenWindow(SaverWindow& window, SaverSystem& system, BackgroundMusic& music,
                                   const SaverSettings& settings, TimerService& timers, RandomGenerator& random,
                                   uint32_t clockSeed)
    : window_(window), system_(system), music_(music), settings_(settings), exit_(settings, timers, [this] {
          TryClose();
      })
{
    random.Seed(clockSeed);
}

FullScreenWindow::~FullScreenWindow() = default;

void FullScreenWindow::FormShow()
{
    window_.HideApplicationWindow();
    system_.SaverStarted(!settings_.ShowCursor);
    // A later show restarts the runner it already has; the first one builds the runner over the
    // client area, outside preview mode.
    if (runner_)
        runner_->Show().Start();
    else
        runner_ = std::make_unique<SlideShow>(window_.Platform(), settings_, window_.ClientArea(), false);
    music_.StartBackgroundMusic();
    runner_->Show().Refresh();
}

bool FullScreenWindow::HandleInput(SaverInput message)
{
    // A hidden window lets every message through and spends none of the mouse budget.
    if (!window_.Visible()) return false;
    return exit_.HandleInput(message);
}

// The budget is reset after each attempt, whether the window closed or not.
void FullScreenWindow::TryClose()
{
    // If the check fails, the window stays open, and ExitConditions still refills the budget
    // afterwards.
    if (system_.VerifySaverPassword(window_.Handle(), true)) window_.Close();
}

void FullScreenWindow::FormClose()
{
    music_.ResetMusic();
    music_.StopMusic();
    if (runner_) {
        runner_->Show().Stop();
        runner_->IntervalTimer().SetEnabled(false);
    }
    system_.SaverStopped(true);
    window_.Hide();
    // The information box appears only after the window is hidden, and only when there is closing
    // text.
    if (!settings_.nagText.empty()) window_.ShowInformation(NagTextLines(settings_.nagText));
}

}  // namespace imagesaver
