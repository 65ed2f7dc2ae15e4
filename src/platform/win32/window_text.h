// A window's text as UTF-8, read and set.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

inline std::string WindowText(HWND window)
{
    // This makes room for the reported length plus the terminator. The length may overstate the
    // text, so the string is cut to the count GetWindowTextW actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

inline void SetWindowTextUtf8(HWND window, std::string_view text) { SetWindowTextW(window, Widen(text).c_str()); }

}  // namespace imagesaver::win32
