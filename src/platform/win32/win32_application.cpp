/*
 * Creates the hidden application window when the object is built and runs the thread's message
 * loop, offering each queued message to OnMessage before translating and dispatching it.
 */
#include "platform/win32/win32_application.h"

#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"ImageSaverApplication";

HWND CreateApplicationWindow()
{
    RegisterWindowClass(kWindowClass, DefWindowProcW);
    return CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"ImageSaver", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

Win32Application::Win32Application() : window_(CreateApplicationWindow()) {}

void Win32Application::Run()
{
    MSG message;
    // A result of 0 (quit) or -1 (error) ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (OnMessage && OnMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace imagesaver::win32
