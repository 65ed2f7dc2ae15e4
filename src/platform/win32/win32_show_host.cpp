/*
 * Windows pieces the slideshow runs on: a hidden hand-over window that runs pending work when a
 * posted WM_APP + 1 reaches it, and a clock on the performance counter that also sets thread
 * priorities. A message pump drains the queue between frames, and a control parent handles repaint
 * areas and system colours.
 */
#include "platform/win32/win32_show_host.h"

#include "graphics/colour.h"

namespace imagesaver::win32 {

namespace {

constexpr UINT kRunHandOvers = WM_APP + 1;
constexpr wchar_t kWindowClass[] = L"ImageSaverHandOver";

}  // namespace

Win32HandOver::Win32HandOver() : window_(kWindowClass, this) {}

Win32HandOver::~Win32HandOver() = default;

void Win32HandOver::PostWake()
{
    if (window_) PostMessageW(window_.Get(), kRunHandOvers, 0, 0);
}

LRESULT Win32HandOver::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunHandOvers) {
        RunPending();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Clock::SetCurrentThreadPriority(ThreadPriority priority)
{
    static constexpr int kPriorities[] = {
        THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL};
    // The priority's value indexes the table from idle up to time-critical, so it must stay within
    // its seven entries.
    SetThreadPriority(GetCurrentThread(), kPriorities[static_cast<int>(priority)]);
}

void Win32MessagePump::ProcessMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Pumping stops at the quit message, and later messages stay queued; pending
            // main-thread work below still runs.
            PostQuitMessage(static_cast<int>(message.wParam));  // left for the main loop
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    main_.RunPending();
}

void Win32ControlParent::InvalidateRect(const Rect& area)
{
    const RECT r{area.Left, area.Top, area.Right, area.Bottom};
    ::InvalidateRect(window_, &r, FALSE);
}

Bgr Win32ControlParent::ColorToBgr(int32_t color) const
{
    const std::optional<uint8_t> system = SystemColourIndex(color);
    // A value that names a system colour index is looked up with GetSysColor; any other value is
    // taken as a COLORREF.
    return BgrOfColourRef(system ? GetSysColor(*system) : static_cast<uint32_t>(color));
}

double Win32Clock::Milliseconds()
{
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // Counter ticks times 1000, divided by ticks per second, gives milliseconds: 30,000 ticks at
    // 10 MHz is 3 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace imagesaver::win32
