// The application object: the hidden top-level window that owns the forms
// (and would carry the taskbar button), and the message loop with a hook that
// sees every queued message before it is dispatched.
#pragma once

#include <windows.h>

#include <functional>

namespace imagesaver::win32 {

class Win32Application {
public:
    Win32Application();
    ~Win32Application();
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;

    HWND Window() const { return window_; }
    void HideWindow() { ShowWindow(window_, SW_HIDE); }

    // Sees each queued message first; answering true keeps it from being dispatched.
    std::function<bool(const MSG&)> OnMessage;

    // Dispatches messages until the main form posts the quit message.
    void Run();

private:
    HWND window_ = nullptr;  // owned
};

}  // namespace imagesaver::win32
