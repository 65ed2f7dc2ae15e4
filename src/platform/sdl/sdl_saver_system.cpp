/*
 * Hides the cursor as the saver starts and shows it as it stops, each only when the caller asks.
 */
#include "platform/sdl/sdl_saver_system.h"

#include <SDL.h>

namespace imagesaver::sdl {

void SdlSaverSystem::SaverStarted(bool hideCursor)
{
    if (hideCursor) SDL_ShowCursor(SDL_DISABLE);
}

void SdlSaverSystem::SaverStopped(bool showCursor)
{
    if (showCursor) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace imagesaver::sdl
