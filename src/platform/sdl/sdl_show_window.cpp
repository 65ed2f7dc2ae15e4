#include "platform/sdl/sdl_show_window.h"

#include <cstdio>

#include "base/random.h"
#include "graphics/xrgb_rows.h"
#include "show/show_control.h"

namespace imagesaver::sdl {

namespace {

// True for a surface whose pixels are B, G, R and a fourth byte in memory, which the
// buffer's rows are widened into directly.
bool FourByteBgr(const SDL_Surface& surface)
{
    const Uint32 format = surface.format->format;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
}

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The text with Windows line breaks made single line feeds.
std::string UnixLines(const std::string& text)
{
    std::string lines;
    for (char c : text)
        if (c != '\r') lines += c;
    return lines;
}

}  // namespace

SdlShowWindow::SdlShowWindow(SdlServices& services, const FileSystem& files, const BackEnd& host,
                             const WindowDesign& design)
    : services_(services), files_(files), host_(host)
{
    parent_.OnPaint = [this](const Rect& area) { Paint(area); };
    CreateWindow(design);
    if (window_ && CreateCanvas()) parent_.InvalidateRect(ClientArea());
}

void SdlShowWindow::CreateWindow(const WindowDesign& design)
{
    foreign_ = design.Kind == WindowKind::Foreign;
    // The window's own frame buffer (shared memory on X11) rather than one SDL keeps in a
    // texture of a renderer: no copy through a graphics library (llvmpipe where there is no
    // graphics processor). SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (foreign_) {
        window_.reset(
            SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(design.ForeignWindow))));
        if (!window_) error_ = SdlError("cannot draw into the given window");
        return;
    }
    const bool full = design.Kind == WindowKind::FullScreen;
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, design.Width, design.Height};
    // Full screen covers the display's bounds from the start, borderless: without a window
    // manager to carry out the full-screen state, the window is already where it belongs.
    if (full && design.Area)
        at = {design.Area->Left, design.Area->Top, RectWidth(*design.Area), RectHeight(*design.Area)};
    else if (full && SDL_GetDisplayBounds(design.Display, &at) != 0)
        at = {0, 0, design.Width, design.Height};
    const Uint32 flags = full ? SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    window_.reset(SDL_CreateWindow(design.Title.c_str(), at.x, at.y, at.w, at.h, flags | SDL_WINDOW_HIDDEN));
    if (!window_) error_ = SdlError("cannot open a window");
}

// The window's surface at the window's size in pixels, black to begin with.
bool SdlShowWindow::CreateCanvas()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error_ = SdlError("cannot draw into the window");
        surface_ = nullptr;
        return false;
    }
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    return true;
}

std::string SdlShowWindow::RendererName() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string("window surface (") + (driver ? driver : "?") + ", " +
           (surface_ ? SDL_GetPixelFormatName(surface_->format->format) : "none") + ")";
}

SlideShowPlatform SdlShowWindow::Platform()
{
    return {ShowHost{parent_, services_.handOver, services_.clock, services_.loop, host_.Text, host_.Pictures},
            services_.timers, files_, ProcessRandom()};
}

void SdlShowWindow::Close()
{
    if (closing_) return;
    closing_ = true;
    if (OnClose) OnClose();
    closed_ = true;
}

void SdlShowWindow::Show()
{
    if (foreign_ || !window_) return;
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

void SdlShowWindow::CloseForQuit()
{
    Quitting();
    Close();
}

// Full screen holds a window on its display: it leaves full screen to move, and takes it
// again on the display it now covers.
void SdlShowWindow::Cover(const Rect& bounds)
{
    if (foreign_ || !window_) return;
    const Uint32 full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full) SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowPosition(window_.get(), bounds.Left, bounds.Top);
    SDL_SetWindowSize(window_.get(), RectWidth(bounds), RectHeight(bounds));
    if (full) SDL_SetWindowFullscreen(window_.get(), full);
    Resized();
}

void SdlShowWindow::Hide()
{
    hidden_ = true;
    if (!foreign_ && window_) SDL_HideWindow(window_.get());
}

void SdlShowWindow::ShowInformation(const std::string& text)
{
    if (foreign_ || quitting_) return;  // the daemon's window, or a process told to end: nobody may answer a box
    // SDL's own box on X11 (it needs the X server's core fonts), zenity on Wayland.
    const std::string lines = UnixLines(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Information", lines.c_str(), window_.get()) != 0)
        std::fprintf(stderr, "imagesaver: %s\n(no message box: %s)\n", lines.c_str(), SDL_GetError());
}

void SdlShowWindow::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            Present(nullptr);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resized();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        default:
            break;
    }
}

// SDL drops the window's surface on every change of size it reports (the same size
// included): the surface is asked for again and painted whole.
void SdlShowWindow::Resized()
{
    if (!surface_) return;
    const int32_t w = width_, h = height_;
    if (!CreateCanvas()) return;
    if (ShowControl* show = control_; show && (w != width_ || h != height_)) show->SetBounds(0, 0, width_, height_);
    parent_.InvalidateRect(ClientArea());
}

void SdlShowWindow::Paint(const Rect& area)
{
    if (!surface_ || hidden_) return;
    const FrameMeter::PaintTimer timer(Meter);
    ShowControl* show = control_;
    SDL_Rect written{0, 0, 0, 0};
    if (show) {
        const Rect bounds{show->Left(), show->Top(), show->Left() + show->Width(), show->Top() + show->Height()};
        const Rect control =
            OffsetRect(IntersectRect(area, IntersectRect(bounds, ClientArea())), -show->Left(), -show->Top());
        if (!IsEmptyRect(control) && show->HandlePaint(control)) {
            const Bitmap24& buffer = show->PaintBuffer();
            written = Upload(buffer, IntersectRect(control, buffer.Bounds()), show->Left(), show->Top());
        }
    }
    // Whatever else was invalid is presented as the surface holds it.
    const Rect rest = IntersectRect(area, ClientArea());
    if (written.w == 0 && !IsEmptyRect(rest)) written = {rest.Left, rest.Top, RectWidth(rest), RectHeight(rest)};
    if (written.w > 0) Present(&written);
    if (Meter) Meter->Painted(show && show->Busy(), show ? show->Progress() : -1);
}

SDL_Rect SdlShowWindow::Upload(const Bitmap24& buffer, const Rect& area, int32_t left, int32_t top)
{
    const Rect to = IntersectRect(OffsetRect(area, left, top), ClientArea());
    if (IsEmptyRect(to)) return {0, 0, 0, 0};
    const Rect from = OffsetRect(to, -left, -top);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return {0, 0, 0, 0};
    auto* pixels = static_cast<uint8_t*>(surface_->pixels);
    const auto pitch = static_cast<size_t>(surface_->pitch);
    if (FourByteBgr(*surface_)) {
        WidenAreaToXrgb(buffer, from, pixels, pitch, to.Left, to.Top);
    } else {
        const int bpp = surface_->format->BytesPerPixel;
        SDL_ConvertPixels(RectWidth(from), RectHeight(from), SDL_PIXELFORMAT_BGR24,
                          buffer.Row(from.Top) + static_cast<size_t>(from.Left) * 3, static_cast<int>(buffer.Stride()),
                          surface_->format->format,
                          pixels + static_cast<size_t>(to.Top) * pitch + static_cast<size_t>(to.Left * bpp),
                          surface_->pitch);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return {to.Left, to.Top, RectWidth(to), RectHeight(to)};
}

void SdlShowWindow::Present(const SDL_Rect* part)
{
    if (!surface_ || hidden_) return;
    const int failed =
        part ? SDL_UpdateWindowSurfaceRects(window_.get(), part, 1) : SDL_UpdateWindowSurface(window_.get());
    if (failed) Resized();  // the surface was dropped: painted whole from a new one
}

}  // namespace imagesaver::sdl
