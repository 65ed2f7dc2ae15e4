// The application object: the hidden top-level window that owns the forms
// (and would carry the taskbar button), and the message loop with a hook that
// sees every queued message before it is dispatched.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

class Win32Application {
public:
    Win32Application();

    HWND Window() const { return window_.Get(); }
    void HideWindow() { ShowWindow(window_.Get(), SW_HIDE); }

    // Sees each queued message first; answering true keeps it from being dispatched.
    std::function<bool(const MSG&)> OnMessage;

    // Dispatches messages until the main form posts the quit message.
    void Run();

private:
    UniqueHandle<HWND, &DestroyWindow> window_;
};

}  // namespace imagesaver::win32
