// A window as the command line and the system name it between processes: a
// 32-bit number ("/p 1234" gives the preview's host window 1234). Window
// handles keep their meaning in 32 bits on 64-bit Windows too; 0 is no
// window. Only the Win32 shell turns one into a window of its own
// (platform/win32/win32_window_handle.h).
#pragma once

#include <cstdint>

namespace imagesaver {

class WindowHandle {
public:
    constexpr WindowHandle() = default;
    constexpr explicit WindowHandle(int32_t value) : value_(value) {}

    // The number as the command line carries it.
    constexpr int32_t Value() const { return value_; }
    // False for no window.
    constexpr explicit operator bool() const { return value_ != 0; }

    friend constexpr bool operator==(WindowHandle, WindowHandle) = default;

private:
    int32_t value_ = 0;
};

}  // namespace imagesaver
