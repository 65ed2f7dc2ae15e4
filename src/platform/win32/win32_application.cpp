#include "platform/win32/win32_application.h"

#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

namespace {

constexpr char kWindowClass[] = "ImageSaverApplication";

}  // namespace

Win32Application::Win32Application()
{
    RegisterWindowClass(kWindowClass, DefWindowProcA);
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kWindowClass, "ImageSaver", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
}

Win32Application::~Win32Application()
{
    if (window_) DestroyWindow(window_);
}

void Win32Application::Run()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (OnMessage && OnMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace imagesaver::win32
