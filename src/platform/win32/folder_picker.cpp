/*
 * Asks the user for a folder inside a COM apartment that lasts the whole call. It first tries the
 * folder mode of IFileOpenDialog and calls SHBrowseForFolderW only when that dialog reports
 * Unavailable. A cancel in the first dialog is final. Each picker writes the chosen path as UTF-8
 * into the caller's string.
 */
#include "platform/win32/folder_picker.h"

// After windows.h.
#include <shlobj.h>
#include <shobjidl.h>

#include "base/win32/win32_text.h"
#include "platform/win32/com_object.h"

namespace imagesaver::win32 {

namespace {

// Unavailable, unlike Cancelled, means the dialog could not be made or shown, and only that case
// moves on to the older browser.
enum class Picked { Chosen, Cancelled, Unavailable };

// The file dialog with FOS_PICKFOLDERS: file-system folders only.
Picked PickWithFileDialog(HWND owner, const std::wstring& title, std::string& folder)
{
    ComObject<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                dialog.ReceiveVoid())))
        return Picked::Unavailable;
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options)) ||
        FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST)))
        return Picked::Unavailable;
    dialog->SetTitle(title.c_str());
    const HRESULT shown = dialog->Show(owner);
    // Closing the dialog without choosing comes back as ERROR_CANCELLED wrapped in an HRESULT, not
    // as success.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return Picked::Cancelled;
    if (FAILED(shown)) return Picked::Unavailable;
    ComObject<IShellItem> item;
    PWSTR path = nullptr;
    // A failure after the user has already chosen counts as a cancel, so no second picker appears.
    if (FAILED(dialog->GetResult(item.Receive())) || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return Picked::Cancelled;
    const CoTaskMemory<wchar_t> owned(path);
    folder = Narrow(path);
    return Picked::Chosen;
}

Picked PickWithFolderBrowser(HWND owner, const std::wstring& title, std::string& folder)
{
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    const CoTaskMemory<ITEMIDLIST> list(SHBrowseForFolderW(&info));
    if (!list) return Picked::Cancelled;
    // The buffer holds 32768 wide characters, the limit of an extended-length path; the resize
    // below cuts it at the first null.
    std::wstring path(32768, L'\0');  // room for a long path
    if (!SHGetPathFromIDListEx(list.get(), path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
        return Picked::Cancelled;
    path.resize(wcslen(path.c_str()));
    folder = Narrow(path);
    return Picked::Chosen;
}

}  // namespace

std::optional<std::string> PickFolder(HWND owner, const std::wstring& title)
{
    const ComApartment apartment;
    std::string folder;
    Picked picked = PickWithFileDialog(owner, title, folder);
    if (picked == Picked::Unavailable) picked = PickWithFolderBrowser(owner, title, folder);
    // An empty path is treated the same as a cancel.
    if (picked != Picked::Chosen || folder.empty()) return std::nullopt;
    return folder;
}

}  // namespace imagesaver::win32
