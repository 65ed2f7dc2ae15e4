#include "platform/sdl/show_run.h"

#include <cstdio>

#include "base/random.h"
#include "platform/host.h"
#include "platform/sdl/playlist_music.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_saver_system.h"
#include "slideshow/full_screen_window.h"

namespace imagesaver::sdl {

namespace {

int Failed(const std::string& why)
{
    std::fprintf(stderr, "imagesaver: %s\n", why.c_str());
    return 1;
}

}  // namespace

void SetVideoHints(bool exitRules)
{
    // A show that loses the focus stays on screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // In the daemon's window the daemon decides when the screen blanks; our own show keeps it awake.
    if (!exitRules) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

int RunShow(const ShowRun& run)
{
    SetVideoHints(run.ExitRules);
    const SdlVideo video;
    if (!video) return Failed(std::string("no display: ") + SDL_GetError());
    SdlServices services;
    SdlSaverSystem system;
    PlaylistMusic music(run.Settings, run.Files, services.timers);
    SdlShowWindow window(services, run.Files, run.Design);
    if (!window) return Failed(window.Error());
    FullScreenWindow form(window, system, music, run.Settings, services.timers, ProcessRandom(), HostClockSeed());
    window.ShowComponent = [&form]() -> ShowControl* { return form.Runner() ? &form.Runner()->Show() : nullptr; };
    window.OnClose = [&form] { form.FormClose(); };
    window.Meter = run.Meter;
    if (run.Meter) run.Meter->Renderer = window.RendererName();
    services.loop.OnEvent = [&](const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            window.CloseForQuit();
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.Id())
            window.HandleWindowEvent(event.window);
        else if (run.ExitRules)
            form.HandleInput(SaverInputOf(event));
    };
    services.loop.OnIdle = [&window] { window.PaintInvalid(); };
    window.Show();
    form.FormShow();
    services.loop.Run([&window] { return window.Closed(); });
    services.loop.OnEvent = nullptr;
    services.loop.OnIdle = nullptr;
    return 0;
}

}  // namespace imagesaver::sdl
