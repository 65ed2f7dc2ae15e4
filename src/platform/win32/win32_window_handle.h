// WindowHandle at the Win32 edge: a handle's 32 bits widen to an HWND with
// their sign, as the system widens them between 32- and 64-bit processes,
// and an HWND keeps its low 32 bits.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/window_handle.h"

namespace imagesaver::win32 {

inline HWND ToHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<intptr_t>(handle.Value())); }

inline WindowHandle ToWindowHandle(HWND window)
{
    return WindowHandle(static_cast<int32_t>(reinterpret_cast<intptr_t>(window)));
}

}  // namespace imagesaver::win32
