// What the show's windows need from the platform: the window itself, the
// system's screen-saver state and the background music. The Win32 shell
// implements them; the tests record what the windows ask for.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "base/window_handle.h"
#include "slideshow/slide_show.h"

namespace imagesaver {

class SaverWindow {
public:
    virtual ~SaverWindow() = default;
    // The window itself (the password prompt's owner).
    virtual WindowHandle Handle() const = 0;
    virtual bool Visible() const = 0;
    // The client area the show control fills, and what it paints on.
    virtual Rect ClientArea() const = 0;
    virtual SlideShowPlatform Platform() = 0;
    // Hides the application's own top-level window (the one with the taskbar button).
    virtual void HideApplicationWindow() = 0;
    // Asks the window to close: its close handler runs, then it is gone.
    virtual void Close() = 0;
    virtual void Hide() = 0;
    // The modal information box: title "Information", an information icon and OK.
    virtual void ShowInformation(const std::string& text) = 0;
};

// The screen-saver password and the system's screen-saver-running state.
class SaverSystem {
public:
    virtual ~SaverSystem() = default;
    // True when the show may close; `window` owns the password prompt.
    virtual bool VerifySaverPassword(WindowHandle window, bool toggleCursor) = 0;
    // Tells the system that a screen saver runs now; with `hideCursor` the
    // mouse cursor is hidden as well. A preview tells it nothing runs.
    virtual void SaverStarted(bool hideCursor) = 0;
    // Tells the system that the screen saver has stopped; with `showCursor`
    // the mouse cursor shows again.
    virtual void SaverStopped(bool showCursor) = 0;
};

class BackgroundMusic {
public:
    virtual ~BackgroundMusic() = default;
    virtual void StartBackgroundMusic() = 0;
    virtual void ResetMusic() = 0;
    virtual void StopMusic() = 0;
};

}  // namespace imagesaver
