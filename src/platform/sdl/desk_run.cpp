#include "platform/sdl/desk_run.h"

#include <cstdio>

#include "base/random.h"
#include "base/timer.h"
#include "platform/host.h"
#include "platform/sdl/playlist_music.h"
#include "platform/sdl/sdl_desk_windows.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_saver_system.h"
#include "slideshow/desk_show.h"

namespace imagesaver::sdl {

namespace {


// A window event to its window; a display event, as a change of the monitors,
// to the desk; all else to the desk's exit rules, whichever window it is for.
void Dispatch(const SDL_Event& event, SdlDeskWindows& windows, DeskShow& desk)
{
    if (event.type == SDL_QUIT) {
        windows.CloseForQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
        if (SdlShowWindow* window = windows.WindowOf(event.window.windowID)) window->HandleWindowEvent(event.window);
    } else if (event.type == SDL_DISPLAYEVENT) {
        desk.DisplayChanged();
    } else {
        desk.HandleInput(SaverInputOf(event));
    }
}

}  // namespace

int RunDeskShow(const ShowRun& run)
{
    SetVideoHints(true);
    const SdlVideo video;
    if (!video) {
        std::fprintf(stderr, "imagesaver: no display: %s\n", SDL_GetError());
        return 1;
    }
    SdlServices services;
    SdlSaverSystem system;
    PlaylistMusic music(run.Settings, run.Files, services.timers);
    SdlDeskWindows windows(services, run.Files);
    windows.Meter = run.Meter;
    DeskShow desk(windows, system, music, run.Settings, services.timers, ProcessRandom(), HostClockSeed());
    windows.OnClose = [&desk] { desk.FormClose(); };
    services.loop.OnEvent = [&windows, &desk](const SDL_Event& event) { Dispatch(event, windows, desk); };
    services.loop.OnIdle = [&windows] { windows.PaintInvalid(); };
    // SDL's display events come for displays connected, disconnected or turned; a
    // change SDL makes to its list without one is followed as well, as the monitors
    // are looked at every second (a list that has not changed changes nothing).
    TTimer monitorCheck(services.timers, [&desk] { desk.DisplayChanged(); });
    monitorCheck.SetInterval(kMonitorCheckInterval);
    const bool shown = desk.FormShow();
    if (shown) {
        windows.Activate(desk.Window(0));
        monitorCheck.SetEnabled(true);
        services.loop.Run([&desk] { return desk.Closed(); });
    }
    monitorCheck.SetEnabled(false);
    services.loop.OnEvent = nullptr;
    services.loop.OnIdle = nullptr;
    if (!shown) std::fprintf(stderr, "imagesaver: cannot open a window on any display: %s\n", SDL_GetError());
    return shown ? 0 : 1;
}

}  // namespace imagesaver::sdl
