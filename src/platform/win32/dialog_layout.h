// The settings dialog's pages as a table: every control of the Options,
// Pictures and Exit Conditions pages in creation order (which is also their
// tab order and the order that ends radio groups), with its kind, caption,
// place and the model field it shows (or the id the page's own binding knows
// it by: the picture list and its buttons, pictures_page.h).
#pragma once

#include <windows.h>

#include <span>
#include <variant>

#include "dialog/settings_dialog_model.h"

namespace imagesaver::win32 {

enum class ControlKind { GroupBox, Label, Radio, Check, ColourCombo, NumberEdit, UpDown, List, Button, TextEdit };

struct ControlLook {
    const wchar_t* WindowClass;
    DWORD Style;
};
const ControlLook& LookOf(ControlKind kind);

// What a control shows: a radio button a flag, a check box a CheckBox, the
// colour box the colour, a number edit (and the up-down beside it) a NumberBox,
// a text edit with a field its text.
using ModelField =
    std::variant<std::monostate, bool SettingsDialogModel::*, CheckBox SettingsDialogModel::*,
                 int32_t SettingsDialogModel::*, NumberBox SettingsDialogModel::*, std::string SettingsDialogModel::*>;

struct ControlPlace {
    int X, Y, Width, Height;  // page coordinates
};

enum ControlId : int {
    kLinkId = 1100,
    kExitCheckId = 1200,  // the exit-condition boxes answer their clicks together
    kIntervalId = 1300,
    kSpeedId = 1301,
    kPictureListId = 1400,
    kAddFolderId = 1401,
    kRemovePictureId = 1402,
    kPicturePathId = 1403,
    kAddPathId = 1404,
};

struct PageControl {
    int Page;
    ControlKind Kind;
    const char* Text;
    DWORD Group;  // WS_GROUP on the first control of a group
    ControlPlace Place;
    int Id;
    ModelField Field;
};

// The controls of the pages, in creation order.
std::span<const PageControl> PageControls();

}  // namespace imagesaver::win32
