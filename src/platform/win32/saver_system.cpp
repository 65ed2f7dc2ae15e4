#include "platform/win32/saver_system.h"

#include <windows.h>

#include "platform/win32/password_change.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_window_handle.h"

namespace imagesaver::win32 {

namespace {

using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);

constexpr UINT kSetScreenSaverRunning = 97;  // SPI_SETSCREENSAVERRUNNING

// True when the user has switched the screen-saver password on; a value of
// another type than a 32-bit integer counts as off.
bool PasswordSwitchedOn()
{
    RegistryKey key(HKEY_CURRENT_USER, "Control Panel\\desktop");
    if (!key) return false;
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegQueryValueExW(key.Get(), L"ScreenSaveUsePassword", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        return false;
    return type == REG_DWORD && size == sizeof(value) && value != 0;
}

bool AskVerifier(const std::string& libraryPath, HWND owner)
{
    LibraryModule library(libraryPath);
    const auto verify = library.Export<VerifyScreenSavePwdFn>("VerifyScreenSavePwd");
    if (!verify) return true;
    return (verify(owner) & 0xFF) != 0;
}

}  // namespace

bool Win32SaverSystem::VerifySaverPassword(WindowHandle window, bool toggleCursor)
{
    if (parentWindow_) return false;
    if (!PasswordSwitchedOn()) return true;
    if (toggleCursor) ShowCursor(TRUE);
    const std::string path = verifierPath.empty() ? SystemLibraryPath("PASSWORD.CPL") : verifierPath;
    const bool result = AskVerifier(path, ToHwnd(window));
    if (toggleCursor) ShowCursor(FALSE);
    return result;
}

// The system's screen-saver-running state, and the cursor with it. A
// preview (a parent window was given) never tells the system a saver runs.
void Win32SaverSystem::SetRunningState(bool running, bool toggleCursor)
{
    UINT scratch = 0;
    const bool runs = running && !static_cast<bool>(parentWindow_);
    SystemParametersInfoW(kSetScreenSaverRunning, runs ? 1 : 0, &scratch, 0);
    if (toggleCursor) ShowCursor(runs ? FALSE : TRUE);
}

void Win32SaverSystem::SaverStarted(bool hideCursor) { SetRunningState(true, hideCursor); }

void Win32SaverSystem::SaverStopped(bool showCursor) { SetRunningState(false, showCursor); }

}  // namespace imagesaver::win32
