// The SDL objects the shell holds, each with one owner: the library's video
// and timer subsystems for the process, and a window, its renderer and its
// texture. Destroying the owner destroys the object; none can be copied.
#pragma once

#include <SDL.h>

#include <memory>

namespace imagesaver::sdl {

// SDL's video subsystem, initialised for as long as the object lives.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo()
    {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    explicit operator bool() const { return ok_; }

private:
    bool ok_;
};

struct WindowDeleter {
    // A foreign window (SDL_CreateWindowFrom) is left to its owner by SDL itself.
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlWindow = std::unique_ptr<SDL_Window, WindowDeleter>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SdlTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace imagesaver::sdl
