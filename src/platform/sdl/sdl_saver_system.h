// The screen-saver state on SDL. There is no password to ask for: the
// screen-saver daemon or the desktop locks the screen, so every close attempt
// may close. Nothing tells the system a saver runs (no such state to set
// here); only the mouse cursor is hidden and shown again.
#pragma once

#include "slideshow/saver_window.h"

namespace imagesaver::sdl {

class SdlSaverSystem final : public SaverSystem {
public:
    bool VerifySaverPassword(WindowHandle, bool) override { return true; }
    void SaverStarted(bool hideCursor) override;
    void SaverStopped(bool showCursor) override;
};

}  // namespace imagesaver::sdl
