// The system's dialog for changing the screen-saver password, and the path of
// a system library.
#pragma once

#include <cstdint>
#include <string>

#include "base/window_handle.h"

namespace imagesaver::win32 {

// The system folder, a backslash, then `name`.
std::string SystemLibraryPath(const std::string& name);

// Runs PwdChangePasswordA("SCRSAVE", parentWindow, 0, 0) of the library at
// `libraryPath`; -1 when the library or its export is missing.
int32_t CallPasswordChanger(const std::string& libraryPath, WindowHandle parentWindow);

// CallPasswordChanger on the system's MPR.DLL.
int32_t ChangeSaverPassword(WindowHandle parentWindow);

}  // namespace imagesaver::win32
