#include "platform/sdl/show_run.h"

#include <cstdio>

#include "base/random.h"
#include "slideshow/show_captions.h"
#include "slideshow/show_library.h"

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

int RunShow(const BackEnd& host, const ShowRun& run)
{
    SetVideoHints(run.ExitRules);
    const SdlVideo video;
    if (!video) return Failed(std::string("no display: ") + SDL_GetError());
    SdlShow show(host, run);
    if (!show) return Failed(show.Error());
    // Made after the show's timers, gone before them.
    const std::unique_ptr<PictureLibrary> library =
        OpenShowLibrary(run.Settings, run.Files, *show.Parts().Timers, {}, LibraryOptions{run.IndexPath, true});
    const ShowCaptions captions(host, run.Settings);
    if (!RunDesk(show.Parts(), run.Settings, ProcessRandom(), host.ClockSeed(), library.get(), captions.Sources()))
        return Failed(std::string("cannot open a window on any display: ") + SDL_GetError());
    return 0;
}

}  // namespace imagesaver::sdl
