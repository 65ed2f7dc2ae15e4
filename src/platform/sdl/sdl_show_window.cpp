#include "platform/sdl/sdl_show_window.h"

#include <cstdio>
#include <vector>

#include "base/random.h"
#include "show/show_control.h"

namespace imagesaver::sdl {

namespace {

// Four bytes a pixel, the renderers' own format: presenting copies the texture as it is,
// and only the changed part is converted from the buffer's three bytes, as it is uploaded.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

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
    if (window_) CreateRenderer();
    if (renderer_ && CreateCanvas()) parent_.InvalidateRect(ClientArea());
}

void SdlShowWindow::CreateWindow(const WindowDesign& design)
{
    foreign_ = design.Kind == WindowKind::Foreign;
    if (foreign_) {
        // The renderer may want OpenGL on the window; a foreign window cannot be made again for it.
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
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

void SdlShowWindow::CreateRenderer()
{
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) error_ = SdlError("cannot draw into the window");
}

// A texture of the window's size in pixels, black to begin with.
bool SdlShowWindow::CreateCanvas()
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) {
        error_ = SdlError("the window has no size");
        return false;
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture_) {
        error_ = SdlError("cannot make the window's picture");
        return false;
    }
    width_ = w;
    height_ = h;
    const Bitmap24 black = [&] {
        Bitmap24 b(w, h);
        for (int32_t y = 0; y < h; ++y) std::fill_n(b.Row(y), b.Stride(), uint8_t{0});
        return b;
    }();
    Upload(black, black.Bounds(), 0, 0);
    return true;
}

std::string SdlShowWindow::RendererName() const
{
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "";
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
            Present();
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

void SdlShowWindow::Resized()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (!texture_ || (w == width_ && h == height_) || !CreateCanvas()) return;
    if (ShowControl* show = control_) show->SetBounds(0, 0, width_, height_);
    parent_.InvalidateRect(ClientArea());
}

void SdlShowWindow::Paint(const Rect& area)
{
    if (!texture_ || hidden_) return;
    const FrameMeter::PaintTimer timer(Meter);
    ShowControl* show = control_;
    if (show) {
        const Rect bounds{show->Left(), show->Top(), show->Left() + show->Width(), show->Top() + show->Height()};
        const Rect control =
            OffsetRect(IntersectRect(area, IntersectRect(bounds, ClientArea())), -show->Left(), -show->Top());
        if (!IsEmptyRect(control) && show->HandlePaint(control)) {
            const Bitmap24& buffer = show->PaintBuffer();
            Upload(buffer, IntersectRect(control, buffer.Bounds()), show->Left(), show->Top());
        }
    }
    Present();
    if (Meter) Meter->Painted(show && show->Busy(), show ? show->Progress() : -1);
}

// Copies `area` of `buffer` into the texture at `area` moved by (left, top).
void SdlShowWindow::Upload(const Bitmap24& buffer, const Rect& area, int32_t left, int32_t top)
{
    if (IsEmptyRect(area)) return;
    const int w = RectWidth(area), h = RectHeight(area), pitch = w * 4;
    converted_.resize(static_cast<size_t>(pitch) * static_cast<size_t>(h));
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_BGR24, buffer.Row(area.Top) + static_cast<size_t>(area.Left) * 3,
                      static_cast<int>(buffer.Stride()), kTextureFormat, converted_.data(), pitch);
    const SDL_Rect to{area.Left + left, area.Top + top, w, h};
    SDL_UpdateTexture(texture_.get(), &to, converted_.data(), pitch);
}

void SdlShowWindow::Present()
{
    if (!texture_ || hidden_) return;
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace imagesaver::sdl
