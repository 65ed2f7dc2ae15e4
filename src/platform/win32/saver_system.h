// The screen-saver password check and the system's screen-saver-running
// state: PASSWORD.CPL's VerifyScreenSavePwd loaded at run time, the registry
// value "ScreenSaveUsePassword", SystemParametersInfoA and ShowCursor.
#pragma once

#include <string>

#include "slideshow/saver_window.h"

namespace imagesaver::win32 {

class Win32SaverSystem final : public SaverSystem {
public:
    // `parentWindow`: the host window of a preview or password change (none for none).
    explicit Win32SaverSystem(WindowHandle parentWindow) : parentWindow_(parentWindow) {}
    bool VerifySaverPassword(WindowHandle window, bool toggleCursor) override;
    void SaverStarted(bool hideCursor) override;
    void SaverStopped(bool showCursor) override;

    // The verifier's library; the system's PASSWORD.CPL unless a test names another.
    std::string verifierPath;

private:
    void SetRunningState(bool running, bool toggleCursor);

    WindowHandle parentWindow_;
};

}  // namespace imagesaver::win32
