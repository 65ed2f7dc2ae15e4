#include "platform/win32/win32_show_host.h"

namespace imagesaver::win32 {

namespace {

constexpr UINT kRunHandOvers = WM_APP + 1;
constexpr char kWindowClass[] = "ImageSaverHandOver";

ATOM RegisterHandOverClass(WNDPROC proc)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass);
}

}  // namespace

Win32HandOver::Win32HandOver()
{
    static const ATOM windowClass = RegisterHandOverClass(&Win32HandOver::WindowProc);
    (void)windowClass;
    window_ =
        CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32HandOver::~Win32HandOver()
{
    if (window_) DestroyWindow(window_);
}

void Win32HandOver::PostWake()
{
    if (window_) PostMessageA(window_, kRunHandOvers, 0, 0);
}

LRESULT CALLBACK Win32HandOver::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunHandOvers) {
        if (auto* self = reinterpret_cast<Win32HandOver*>(GetWindowLongPtrA(window, GWLP_USERDATA))) self->RunPending();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Win32Clock::SetCurrentThreadPriority(TThreadPriority priority)
{
    static constexpr int kPriorities[] = {
        THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL};
    SetThreadPriority(GetCurrentThread(), kPriorities[static_cast<int>(priority)]);
}

void Win32MessagePump::ProcessMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // left for the main loop
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    main_.RunPending();
}

void Win32ControlParent::InvalidateRect(const TRect& area)
{
    const RECT r{area.Left, area.Top, area.Right, area.Bottom};
    ::InvalidateRect(window_, &r, FALSE);
}

Bgr Win32ControlParent::ColorToBgr(int32_t color) const
{
    COLORREF value = static_cast<COLORREF>(color);
    if (value & 0x80000000u) value = GetSysColor(static_cast<int>(value & 0xFF));
    return {GetBValue(value), GetGValue(value), GetRValue(value)};
}

}  // namespace imagesaver::win32
