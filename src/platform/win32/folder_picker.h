// The system's folder picker.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace imagesaver::win32 {

// Asks the user for a folder, over `owner`: the file dialog in its folder
// mode or, where the system cannot make that one, the older folder browser.
// The folder's path (UTF-8), or nothing when the user cancels.
std::optional<std::string> PickFolder(HWND owner, const std::wstring& title);

}  // namespace imagesaver::win32
