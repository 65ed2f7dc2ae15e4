/*
 * Binds the list view, path box and Remove button of the Pictures page to a SettingsDialogModel.
 * Show rebuilds the list from the model, then ShowChecks and ShowSelection set its check boxes and
 * selection. showing_ is set around each of these fills, so that Notify ignores the
 * LVN_ITEMCHANGED messages the page causes itself. The user's check and selection changes reach
 * the model through ListChanged. The buttons go through Command, which edits the model and shows
 * it again.
 */
#include "platform/win32/pictures_page.h"

#include "base/win32/win32_text.h"
#include "platform/win32/dialog_layout.h"
#include "platform/win32/folder_picker.h"
#include "platform/win32/window_text.h"

namespace imagesaver::win32 {

// The list's messages that carry text go as the wide ones by name: the
// ListView_ macros pick by UNICODE, which this program does not define.

namespace {

constexpr wchar_t kPickerTitle[] = L"Add a picture folder";

bool IsFolder(const std::string& path)
{
    // A path that cannot be read (INVALID_FILE_ATTRIBUTES) counts as not a folder, so it is added
    // as a file.
    const DWORD attributes = GetFileAttributesW(WideFilePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The list's check box state image: 1 off, 2 on, 0 none yet.
UINT CheckImage(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

}  // namespace

PicturesPage::PicturesPage(HWND dialog, HWND page)
    : dialog_(dialog),
      list_(GetDlgItem(page, kPictureListId)),
      path_(GetDlgItem(page, kPicturePathId)),
      remove_(GetDlgItem(page, kRemovePictureId))
{
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    RECT client{};
    GetClientRect(list_, &client);
    // The single column starts as wide as the list's client area.
    column.cx = client.right;
    SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

void PicturesPage::Show(const SettingsDialogModel& m)
{
    showing_ = true;
    ListView_DeleteAllItems(list_);
    for (size_t i = 0; i < m.Pictures.size(); ++i) {
        std::wstring text = Widen(m.Pictures[i].Path);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = text.data();
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // As wide as the longest path (the list scrolls sideways), at least as wide as the list.
    ListView_SetColumnWidth(list_, 0, LVSCW_AUTOSIZE);
    RECT client{};
    GetClientRect(list_, &client);
    // For example, if the autosize gives 180 and the client is 300 wide, the column is widened to
    // 300.
    if (ListView_GetColumnWidth(list_, 0) < client.right) ListView_SetColumnWidth(list_, 0, client.right);
    // The flag is cleared here because ShowChecks and ShowSelection each set and clear it
    // themselves.
    showing_ = false;
    ShowChecks(m);
    ShowSelection(m);
}

void PicturesPage::ShowChecks(const SettingsDialogModel& m)
{
    showing_ = true;
    for (size_t i = 0; i < m.Pictures.size(); ++i) {
        const int item = static_cast<int>(i);
        // Only items whose box differs are set; a new item's image is 0, which never matches, so
        // every new item gets its box.
        if (CheckImage(ListView_GetItemState(list_, item, LVIS_STATEIMAGEMASK)) != (m.Pictures[i].On ? 2u : 1u))
            ListView_SetCheckState(list_, item, m.Pictures[i].On);
    }
    showing_ = false;
}

void PicturesPage::ShowSelection(const SettingsDialogModel& m)
{
    showing_ = true;
    // Item -1 applies to all items, clearing every selection and the focus before the model's one
    // is set.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (m.SelectedPicture) {
        const int item = static_cast<int>(*m.SelectedPicture);
        ListView_SetItemState(list_, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, item, FALSE);
    }
    showing_ = false;
    EnableWindow(remove_, m.SelectedPicture.has_value());
}

bool PicturesPage::Command(int id, int code, SettingsDialogModel& m)
{
    // Only button clicks are handled; other codes are left for the dialog.
    if (code != BN_CLICKED) return false;
    switch (id) {
        case kAddFolderId:
            // A cancelled picker adds nothing and leaves the list as it is.
            if (const std::optional<std::string> folder = PickFolder(dialog_, kPickerTitle)) {
                m.AddPicture(*folder, true, PathStyle::Windows);
                Show(m);
            }
            return true;
        case kRemovePictureId:
            m.RemoveSelectedPicture();
            Show(m);
            // When the list is empty, focus goes to the path box, since the list has nothing to
            // select.
            SetFocus(m.Pictures.empty() ? path_ : list_);
            return true;
        case kAddPathId:
            AddTypedPath(m);
            return true;
        default:
            return false;
    }
}

void PicturesPage::AddTypedPath(SettingsDialogModel& m)
{
    const std::string typed = WindowText(path_);
    // Empty or blank input (spaces and tabs only) is ignored silently.
    if (typed.find_first_not_of(" \t") == std::string::npos) return;
    if (!m.AddPicture(typed, IsFolder(typed), PathStyle::Windows)) {
        // A path the settings file cannot hold stays in the box to be mended.
        MessageBeep(MB_ICONWARNING);
        SetFocus(path_);
        return;
    }
    SetWindowTextUtf8(path_, "");
    Show(m);
}

bool PicturesPage::Notify(const NMHDR& header, SettingsDialogModel& m)
{
    if (header.hwndFrom != list_) return false;
    // Any notification from the list counts as handled, including those ignored while showing_ is
    // set.
    if (header.code == LVN_ITEMCHANGED && !showing_) ListChanged(*reinterpret_cast<const NMLISTVIEW*>(&header), m);
    return true;
}

void PicturesPage::ListChanged(const NMLISTVIEW& change, SettingsDialogModel& m)
{
    // Only state changes to a real item matter; iItem -1 stands for all items.
    if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) return;
    const UINT changed = change.uNewState ^ change.uOldState;
    // A change to image 0 comes when an item is inserted, not from the user, so it does not reach
    // the model.
    if ((changed & LVIS_STATEIMAGEMASK) != 0 && CheckImage(change.uNewState) != 0) {
        m.SetPictureOn(static_cast<size_t>(change.iItem), CheckImage(change.uNewState) == 2);
        // ShowChecks sets showing_, so the check changes it makes do not come back here.
        ShowChecks(m);  // a repeated entry follows
    }
    if ((changed & LVIS_SELECTED) != 0) {
        // The first selected item is read from the list instead of taken from change.iItem, so a
        // selection that goes away gives nullopt.
        const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
        m.SelectedPicture = selected >= 0 ? std::optional<size_t>(static_cast<size_t>(selected)) : std::nullopt;
        EnableWindow(remove_, m.SelectedPicture.has_value());
    }
}

// Return adds the typed path while the path box has the focus, and presses OK otherwise.
int PicturesPage::DefaultButton() const { return GetFocus() == path_ ? kAddPathId : IDOK; }

}  // namespace imagesaver::win32
