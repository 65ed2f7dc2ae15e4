// The Linux program's back end: the Posix host (files, FreeType text,
// libraries) and, for a running show, SDL's windows, input and event loop.
// SdlShow fills the show's part of the back end once: the services, no
// password, the music list, the windows (a full-screen one on every display,
// or the one window the command line names as a desk of one) and the loop.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/playlist_music.h"
#include "platform/sdl/sdl_desk_windows.h"
#include "platform/sdl/sdl_event_loop.h"
#include "platform/sdl/sdl_saver_system.h"
#include "platform/sdl/sdl_show_window.h"
#include "settings/saver_settings.h"
#include "slideshow/back_end.h"
#include "slideshow/single_window_desk.h"

namespace imagesaver::sdl {

// "sdl": always available here (a missing display is found when the show opens its video).
extern const BackEndEntry kSdlBackEnd;

struct ShowRun {
    const SaverSettings& Settings;
    const FileSystem& Files;  // the pictures' and the music's paths
    WindowDesign Design;      // FullScreen: every display; otherwise the one window
    bool ExitRules = true;    // false: the window is the daemon's, and no input ends the show
    FrameMeter* Meter = nullptr;
    std::string IndexPath = {};  // the saver's picture index; empty: none
};

// SDL's event loop under a desk: a window event to its window by SDL's window
// id, a display event to the desk as a change of the monitors, SDL's quit
// (SIGINT, SIGTERM) as the windows' close without a closing text, all else to
// the desk's exit rules where they apply.
class SdlDeskLoop final : public DeskLoop {
public:
    SdlDeskLoop(SdlServices& services, SdlDeskWindows& windows, bool exitRules)
        : services_(services), windows_(windows), exitRules_(exitRules)
    {
    }
    void Attach(DeskShow* desk) override;
    void Run(const std::function<bool()>& done) override { services_.loop.Run(done); }

private:
    void Dispatch(const SDL_Event& event, DeskShow& desk);

    SdlServices& services_;
    SdlDeskWindows& windows_;
    bool exitRules_;
};

// Made once SDL's video has started.
class SdlShow {
public:
    SdlShow(const BackEnd& host, const ShowRun& run);
    SdlShow(const SdlShow&) = delete;
    SdlShow& operator=(const SdlShow&) = delete;

    // False when the named window could not be had (Error says why).
    explicit operator bool() const { return parts_.Desk != nullptr; }
    std::string Error() const { return window_ ? window_->Error() : ""; }
    const ShowBackEnd& Parts() const { return parts_; }

private:
    SdlServices services_;
    SdlSaverSystem system_;
    PlaylistMusic music_;
    SdlDeskWindows windows_;
    std::unique_ptr<SdlShowWindow> window_;  // the one window of a desk of one
    std::unique_ptr<SingleWindowDesk> single_;
    SdlDeskLoop loop_;
    ShowBackEnd parts_;
};

}  // namespace imagesaver::sdl
