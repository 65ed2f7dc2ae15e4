// The screen-saver state and the music as the show's windows ask for them,
// each request written into one log in order (the windows' own requests may
// go into the same log); the password check answers passwordOk.
#pragma once

#include <string>

#include "slideshow/saver_window.h"

namespace imagesaver::testkit {

struct LoggedSaverSystem : SaverSystem, BackgroundMusic {
    bool VerifySaverPassword(WindowHandle window, bool toggleCursor) override
    {
        log += "verify(" + std::to_string(window.Value()) + "," + std::to_string(toggleCursor) + ") ";
        return passwordOk;
    }
    void SaverStarted(bool hideCursor) override { log += "started(" + std::to_string(hideCursor) + ") "; }
    void SaverStopped(bool showCursor) override { log += "stopped(" + std::to_string(showCursor) + ") "; }
    void StartBackgroundMusic() override { log += "music "; }
    void ResetMusic() override { log += "resetmusic "; }
    void StopMusic() override { log += "stopmusic "; }

    std::string log;
    bool passwordOk = true;
};

}  // namespace imagesaver::testkit
