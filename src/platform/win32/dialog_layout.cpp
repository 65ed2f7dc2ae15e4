/*
 * Describes every settings-dialog control as data: the window class and style for each
 * ControlKind, and one row per control with its page, kind, caption, group flag, place, id and
 * model field. LookOf picks a look by the kind's enum value, so kControlLooks must keep
 * ControlKind's order, with one row per kind; for example, Check is value 3 and gets an auto check
 * box BUTTON. PageControls hands out the page table unchanged, in creation order. A row carrying
 * WS_GROUP starts a group, and the rows after it without the flag join that group.
 */
#include "platform/win32/dialog_layout.h"

// After windows.h.
#include <commctrl.h>

namespace imagesaver::win32 {

namespace {

// The window class and style of each kind, in ControlKind's order.
constexpr ControlLook kControlLooks[] = {
    {L"BUTTON", WS_VISIBLE | BS_GROUPBOX | BS_FLAT | WS_CLIPSIBLINGS},
    {L"STATIC", WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_FLAT},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_FLAT},
    {L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS},
    {L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {UPDOWN_CLASSW, WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {WC_LISTVIEWW,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT},
    {L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
};

using M = SettingsDialogModel;
using enum ControlKind;
// Short names for the page indices so that each table row fits on one line.
constexpr int kOptions = M::kPageOptions, kPictures = M::kPagePictures, kExit = M::kPageExit;

// One control a line.
// clang-format off
constexpr PageControl kPageControls[] = {
    {kOptions, GroupBox, "Image Size", 0, {212, 15, 167, 50}, 0, {}},
    {kOptions, Radio, "Original Size", WS_GROUP, {219, 35, 94, 17}, 0, &M::OriginalRadio},
    {kOptions, Radio, "Stretch", 0, {315, 35, 62, 17}, 0, &M::StretchRadio},
    {kOptions, GroupBox, "Transition Setting", WS_GROUP, {10, 15, 191, 102}, 0, {}},
    {kOptions, Label, "Background Color: ", 0, {14, 36, 104, 13}, 0, {}},
    {kOptions, ColourCombo, "", 0, {119, 32, 76, 200}, 0, &M::BackgroundColor},
    {kOptions, Label, "Image Interval (secs):", 0, {14, 64, 122, 13}, 0, {}},
    {kOptions, NumberEdit, "", 0, {137, 61, 58, 19}, kIntervalId, &M::IntervalEdit},
    {kOptions, Label, "Effect Speed:", 0, {14, 91, 110, 13}, 0, {}},
    {kOptions, NumberEdit, "", 0, {137, 88, 58, 19}, kSpeedId, &M::SpeedEdit},
    // The up-downs place themselves at their edit's right edge.
    {kOptions, UpDown, "", 0, {0, 0, 0, 0}, 0, &M::IntervalEdit},
    {kOptions, UpDown, "", 0, {0, 0, 0, 0}, 0, &M::SpeedEdit},
    {kOptions, GroupBox, "Image Sequence", WS_GROUP, {212, 71, 167, 46}, 0, {}},
    {kOptions, Radio, "Normalize", WS_GROUP, {219, 91, 86, 17}, 0, &M::NormalizeRadio},
    {kOptions, Radio, "Shuffle", 0, {309, 91, 66, 17}, 0, &M::RandomizeRadio},
    {kOptions, Check, "Play background music", WS_GROUP, {20, 126, 180, 17}, 0, &M::PlayMusicCheck},
    {kOptions, Check, "Show Image Caption", 0, {20, 146, 180, 17}, 0, &M::CaptionCheck},
    // Beside the music box, under "Image Sequence", where the page is empty.
    {kOptions, Check, "Use network folders", 0, {219, 126, 156, 17}, 0, &M::NetworkPathsCheck},
    // Under the two rows of boxes, across the page.
    {kOptions, Label, "Caption template:", 0, {20, 173, 96, 13}, 0, {}},
    {kOptions, TextEdit, "", WS_GROUP, {118, 170, 261, 19}, 0, &M::CaptionTemplateText},
    // The list, its buttons beside it, the path box below it.
    {kPictures, List, "", WS_GROUP, {8, 8, 282, 110}, kPictureListId, {}},
    {kPictures, Button, "Add &folder...", WS_GROUP, {298, 8, 84, 23}, kAddFolderId, {}},
    {kPictures, Button, "&Remove", 0, {298, 37, 84, 23}, kRemovePictureId, {}},
    {kPictures, Label, "Folder or file:", 0, {8, 128, 76, 13}, 0, {}},
    {kPictures, TextEdit, "", WS_GROUP, {86, 125, 204, 19}, kPicturePathId, {}},
    {kPictures, Button, "&Add", WS_GROUP, {298, 123, 84, 23}, kAddPathId, {}},
    {kPictures, Check, "Include &subfolders", WS_GROUP, {8, 152, 180, 17}, 0, &M::SubfoldersCheck},
    {kExit, GroupBox, "Saver Exit Conditions", 0, {18, 11, 255, 96}, 0, {}},
    {kExit, Check, "Mouse Move Event", WS_GROUP, {32, 33, 220, 17}, kExitCheckId, &M::MouseMoveCheck},
    {kExit, Check, "Mouse Button Press", 0, {32, 55, 220, 17}, kExitCheckId, &M::MousePressCheck},
    {kExit, Check, "Keyboard Button Press", 0, {32, 77, 220, 17}, kExitCheckId, &M::KeyboardCheck},
    {kExit, Check, "Show mouse cursor && Ignore mouse events", 0, {30, 115, 252, 17}, kExitCheckId, &M::ShowCursorCheck},
};
// clang-format on

}  // namespace

// Indexes by the enum's underlying value, so a ControlKind added without a matching row at the
// same position here would read past the table.
const ControlLook& LookOf(ControlKind kind) { return kControlLooks[static_cast<int>(kind)]; }

// The span views a static array, so references to its rows stay valid for the whole program, and
// holders such as the dialog's PageWindow rows rely on that.
std::span<const PageControl> PageControls() { return kPageControls; }

}  // namespace imagesaver::win32
