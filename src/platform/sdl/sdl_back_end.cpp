/*
 * Wires SDL's services, the music, the windows and the loop into one ShowBackEnd. SdlDeskLoop
 * routes SDL's events to a desk once it is attached.
 */
#include "platform/sdl/sdl_back_end.h"

#include "platform/host.h"
#include "platform/sdl/sdl_input.h"

namespace imagesaver::sdl {

const BackEndEntry kSdlBackEnd{"sdl", [] { return true; }, FillHostBackEnd};

void SdlDeskLoop::Attach(DeskShow* desk)
{
    // Attaching null clears every callback, so no lambda keeps a pointer to a desk that has gone.
    if (!desk) {
        windows_.OnClose = nullptr;
        services_.loop.OnEvent = nullptr;
        services_.loop.OnIdle = nullptr;
        return;
    }
    // Any window's close ends the whole desk.
    windows_.OnClose = [desk] { desk->End(); };
    services_.loop.OnEvent = [this, desk](const SDL_Event& event) { Dispatch(event, *desk); };
    services_.loop.OnIdle = [this] { windows_.PaintInvalid(); };
}

void SdlDeskLoop::Dispatch(const SDL_Event& event, DeskShow& desk)
{
    if (event.type == SDL_QUIT) {
        windows_.CloseForQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
        if (SdlShowWindow* window = windows_.WindowOf(event.window.windowID)) window->HandleWindowEvent(event.window);
    } else if (event.type == SDL_DISPLAYEVENT) {
        desk.DisplayChanged();
    } else if (exitRules_) {
        desk.HandleInput(SaverInputOf(event));
    }
}

// Members are initialised in their declared order, so services_ already exists when music_,
// windows_ and loop_ take it; parts_ only points at them.
SdlShow::SdlShow(const BackEnd& host, const ShowRun& run)
    : music_(run.Settings, run.Files, host, services_.timers),
      windows_(services_, run.Files, host),
      loop_(services_, windows_, run.ExitRules),
      parts_{.Main = &services_.handOver,
             .Clock = &services_.clock,
             .Pump = &services_.loop,
             .Timers = &services_.timers,
             .Desk = &windows_,
             .System = &system_,
             .Music = &music_,
             .Loop = &loop_}
{
    windows_.Meter = run.Meter;
    // Full screen: the desk is windows_, which opens a window per monitor later.
    if (run.Design.Kind == WindowKind::FullScreen) return;
    window_ = std::make_unique<SdlShowWindow>(services_, run.Files, host, run.Design);
    // A window that failed leaves Desk null, so the show tests false and Error reports the
    // window's reason.
    if (!*window_) {
        parts_.Desk = nullptr;
        return;
    }
    // Adopting it lets events reach it by id and lets the meter follow it.
    windows_.Adopt(*window_);
    single_ = std::make_unique<SingleWindowDesk>(*window_);
    parts_.Desk = single_.get();
}

}  // namespace imagesaver::sdl
