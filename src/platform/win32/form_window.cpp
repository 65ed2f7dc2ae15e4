/*
 * Creates a window that hosts one show control and passes this object as the creation parameter of
 * a class registered with ObjectWindowProc's forwarder, which lets messages reach Dispatch.
 * WM_SIZE stretches the control returned by PaintedControl over the client area. WM_PAINT copies
 * the control's paint buffer into a FrameSurface and blits the painted part, filling any uncovered
 * part with black. WM_CLOSE runs OnClose once and then destroys the window.
 */
#include "platform/win32/form_window.h"

#include <algorithm>

#include "base/random.h"
#include "base/win32/win32_text.h"
#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"ImageSaverForm";

}  // namespace

FormWindow::FormWindow(Win32Application& application, Win32Services& services, const FormDesign& design)
    : application_(application), services_(services)
{
    RegisterWindowClass(kWindowClass, &ObjectWindowProc<FormWindow>::Forward,
                        static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), true);
    const HWND parent = design.parent ? design.parent : application.Window();
    window_ =
        CreateWindowExW(design.exStyle, kWindowClass, Widen(design.caption).c_str(), design.style, design.bounds.left,
                        design.bounds.top, design.bounds.right - design.bounds.left,
                        design.bounds.bottom - design.bounds.top, parent, nullptr, GetModuleHandleW(nullptr), this);
    // Platform dereferences parent_, so it needs a window that was actually created.
    if (window_) parent_ = std::make_unique<Win32ControlParent>(window_);
}

FormWindow::~FormWindow()
{
    if (window_) DestroyObjectWindow(window_);
}

Rect FormWindow::ClientArea() const
{
    RECT r{};
    GetClientRect(window_, &r);
    return {r.left, r.top, r.right, r.bottom};
}

SlideShowPlatform FormWindow::Platform()
{
    return {ShowHost{*parent_, services_.handOver, services_.clock, services_.pump, services_.host.Text,
                     services_.host.Pictures},
            services_.timers, *services_.host.Files, ProcessRandom()};
}

void FormWindow::Close()
{
    if (window_) SendMessageW(window_, WM_CLOSE, 0, 0);
}

void FormWindow::ShowInformation(const std::string& text)
{
    MessageBoxW(application_.Window(), Widen(text).c_str(), L"Information", MB_OK | MB_ICONINFORMATION);
}

LRESULT FormWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages can arrive during CreateWindowExW, before window_ is assigned, so the handle is
    // taken from each message.
    window_ = window;
    switch (message) {
        case WM_ERASEBKGND:
            // Skipping the erase avoids flicker; Paint itself blacks out whatever the control does
            // not cover.
            return 1;  // the paint covers everything
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            Resized();
            // The message still goes on to DefWindowProcW.
            break;
        case WM_CLOSE:
            // OnClose may itself lead to another WM_CLOSE, and this guard makes the second one do
            // nothing.
            if (closing_) return 0;
            closing_ = true;
            if (OnClose) OnClose();
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            MainWindowDestroyed(window_);
            return 0;
        case WM_DISPLAYCHANGE:
            if (OnDisplayChange) OnDisplayChange();
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void FormWindow::Resized()
{
    ShowControl* show = PaintedControl ? PaintedControl() : nullptr;
    if (!show) return;
    const Rect client = ClientArea();
    show->SetBounds(0, 0, RectWidth(client), RectHeight(client));
}

void FormWindow::Paint()
{
    const WindowPaint paint(window_);
    const RECT& painted = paint.Area();
    const Rect area{painted.left, painted.top, painted.right, painted.bottom};
    ShowControl* show = PaintedControl ? PaintedControl() : nullptr;
    Rect copied{};
    if (show) {
        const Rect bounds{show->Left(), show->Top(), show->Left() + show->Width(), show->Top() + show->Height()};
        // Clips the painted area to the control and moves it into control coordinates: with the
        // control at (10,20) and size 100x50, a painted area of (0,0,50,40) becomes (0,0,40,20).
        const Rect control = OffsetRect(IntersectRect(area, bounds), -show->Left(), -show->Top());
        if (!IsEmptyRect(control) && show->HandlePaint(control)) {
            const Bitmap24& buffer = show->PaintBuffer();
            // Only the part that the buffer actually has gets copied.
            copied = IntersectRect(control, {0, 0, buffer.Width(), buffer.Height()});
        }
    }
    // What the control does not cover stays black.
    if (!show || OffsetRect(copied, show->Left(), show->Top()) != area)
        FillRect(paint.Dc(), &painted, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (IsEmptyRect(copied)) return;
    const Rect client = ClientArea();
    // The surface is rebuilt whenever the client size changes, so it always matches the window.
    if (!frame_ || frame_->Width() != RectWidth(client) || frame_->Height() != RectHeight(client))
        frame_ = std::make_unique<FrameSurface>(RectWidth(client), RectHeight(client));
    frame_->Draw(show->PaintBuffer(), copied, show->Left(), show->Top());
    frame_->Present(paint.Dc(), IntersectRect(OffsetRect(copied, show->Left(), show->Top()), client));
}

}  // namespace imagesaver::win32
