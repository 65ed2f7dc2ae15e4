// SDL's input events as the messages the full-screen window looks at.
#pragma once

#include <SDL.h>

#include "slideshow/exit_conditions.h"

namespace imagesaver::sdl {

// A key press (repeats included) is KeyDown: SDL does not tell the system
// keys apart. Motion is MouseMove, the left and right buttons' presses their
// ButtonDown; everything else (releases, text, the middle button, the wheel) is Other.
SaverInput SaverInputOf(const SDL_Event& event);

}  // namespace imagesaver::sdl
