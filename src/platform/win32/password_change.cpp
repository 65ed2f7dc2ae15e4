/*
 * Builds the path of a library in the system folder and calls that library's PwdChangePasswordA
 * export through a LibraryModule, with the screen-saver key and the given owner window.
 */
#include "platform/win32/password_change.h"

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_window_handle.h"
#include "base/files/paths.h"
#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

namespace {

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR registryKey, HWND owner, DWORD reserved1, DWORD reserved2);

}  // namespace

std::string SystemLibraryPath(const std::string& name)
{
    wchar_t buffer[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    // When GetSystemDirectoryW fails (0) or needs more than MAX_PATH, the folder is taken as
    // empty.
    const std::string folder = Narrow(std::wstring_view(buffer, n < MAX_PATH ? n : 0));
    return WithTrailingSeparator(folder, PathStyle::Windows) + name;
}

int32_t CallPasswordChanger(const std::string& libraryPath, WindowHandle parentWindow)
{
    LibraryModule library(libraryPath);
    auto change = library.Export<PwdChangePasswordFn>("PwdChangePasswordA");
    // -1 when no export is found, so callers can tell this apart from the dialog's own result.
    if (!change) return -1;
    // The export's DWORD result is returned as int32_t.
    return static_cast<int32_t>(change("SCRSAVE", ToHwnd(parentWindow), 0, 0));
}

int32_t ChangeSaverPassword(WindowHandle parentWindow)
{
    return CallPasswordChanger(SystemLibraryPath("MPR.DLL"), parentWindow);
}

}  // namespace imagesaver::win32
