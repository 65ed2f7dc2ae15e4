/*
 * Maps one SDL event to the input kind the exit rules look at, by its type and, for a press, by
 * which button.
 */
#include "platform/sdl/sdl_input.h"

namespace imagesaver::sdl {

SaverInput SaverInputOf(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_KEYDOWN:
            return SaverInput::KeyDown;
        case SDL_MOUSEMOTION:
            return SaverInput::MouseMove;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) return SaverInput::LeftButtonDown;
            if (event.button.button == SDL_BUTTON_RIGHT) return SaverInput::RightButtonDown;
            // Any other button's press counts as no input at all.
            return SaverInput::Other;
        default:
            return SaverInput::Other;
    }
}

}  // namespace imagesaver::sdl
