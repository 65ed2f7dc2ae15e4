// The show's window on SDL: one window on one display (full screen, a window
// of its own, or a foreign window another program owns, as a screen-saver
// daemon hands one over) and its window surface (on X11 an image in shared
// memory the server copies from). The control's parent keeps the invalid
// area; a paint has the control compose it, widens that part of PaintBuffer
// straight into the surface's four-byte pixels and hands the server that
// rectangle only. The surface keeps the last frame, so an exposure is
// presented again without composing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/files/file_system.h"
#include "platform/null/null_control_parent.h"
#include "platform/sdl/frame_meter.h"
#include "platform/sdl/sdl_event_loop.h"
#include "platform/sdl/sdl_handles.h"
#include "slideshow/back_end.h"
#include "slideshow/desk_show.h"

namespace imagesaver::sdl {

enum class WindowKind : uint8_t { FullScreen, Windowed, Foreign };

struct WindowDesign {
    WindowKind Kind = WindowKind::FullScreen;
    int Display = 0;             // FullScreen: SDL's display index
    std::optional<Rect> Area;    // FullScreen: the desktop's area covered, in place of the display's bounds
    uint64_t ForeignWindow = 0;  // Foreign: the X window drawn into
    int Width = 960, Height = 540;
    std::string Title = "Screen Show";
};

class SdlShowWindow final : public MonitorWindow {
public:
    // `files` reads the pictures, `host` draws the captions; both outlive the window.
    SdlShowWindow(SdlServices& services, const FileSystem& files, const BackEnd& host, const WindowDesign& design);
    SdlShowWindow(const SdlShowWindow&) = delete;
    SdlShowWindow& operator=(const SdlShowWindow&) = delete;

    // False when SDL could not make the window or its surface (Error says why).
    explicit operator bool() const { return surface_ != nullptr; }
    std::string Error() const { return error_; }
    uint32_t Id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }
    bool Foreign() const { return foreign_; }
    bool Closed() const { return closed_; }
    // How frames reach the screen: the window surface and its pixel format.
    std::string RendererName() const;

    // Runs when the window is asked to close, before it is closed.
    std::function<void()> OnClose;
    // Told about every paint, when set (the measuring mode).
    FrameMeter* Meter = nullptr;

    // Puts the window on screen (a foreign window is its owner's to show).
    void Show();
    // A window event of this window: exposure, a new size, the window manager's close.
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // Moves a full-screen window over `bounds` (desktop pixels); its canvas and its show take the new size.
    void Cover(const Rect& bounds) override;
    void Paint(ShowControl* control) override { control_ = control; }
    // Puts the window on screen and raises it.
    void Activate() override { Show(); }
    // Paints whatever is invalid.
    void PaintInvalid() { parent_.UpdateNow(); }

    WindowHandle Handle() const override { return {}; }  // nothing asks for it: no password prompt here
    bool Visible() const override { return window_ && !hidden_ && !closed_; }
    Rect ClientArea() const override { return {0, 0, width_, height_}; }
    SlideShowPlatform Platform() override;
    void HideApplicationWindow() override {}  // no application window on this platform
    void Close() override;
    // Closes the window for a process told to end (SIGINT, SIGTERM): no closing text, as
    // nobody may be there to answer it.
    void CloseForQuit();
    // The process is told to end: a close from now on shows no closing text.
    void Quitting() { quitting_ = true; }
    void Hide() override;
    void ShowInformation(const std::string& text) override;

private:
    void CreateWindow(const WindowDesign& design);
    bool CreateCanvas();
    void Resized();
    void Paint(const Rect& area);
    // Copies `area` of `buffer` into the surface at `area` moved by (left, top); the part of the surface written.
    SDL_Rect Upload(const Bitmap24& buffer, const Rect& area, int32_t left, int32_t top);
    // Hands `part` of the surface (all of it when null) to the screen.
    void Present(const SDL_Rect* part);

    SdlServices& services_;
    const FileSystem& files_;
    const BackEnd& host_;
    null::NullControlParent parent_;
    ShowControl* control_ = nullptr;  // the control painted, once it exists
    SdlWindow window_;
    SDL_Surface* surface_ = nullptr;  // the window's, valid until its size changes
    std::string error_;
    int32_t width_ = 0, height_ = 0;
    bool foreign_ = false, closing_ = false, closed_ = false, hidden_ = false, quitting_ = false;
};

}  // namespace imagesaver::sdl
