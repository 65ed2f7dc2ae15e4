// The settings dialog's Pictures page bound to the dialog model: the list of
// the [Pictures] entries, each with its on/off box, "Add folder..." (the
// system's folder picker), "Remove", and a box for a path typed or pasted,
// which "Add" (or Return in the box) puts in the list. The model keeps the
// list; the page shows it and hands it every edit as it is made.
#pragma once

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include "dialog/settings_dialog_model.h"

namespace imagesaver::win32 {

class PicturesPage {
public:
    // `page`: the window that holds the page's controls (those of the layout table).
    PicturesPage(HWND dialog, HWND page);

    void Show(const SettingsDialogModel& model);
    // A command from one of the page's controls; false when it is not one.
    bool Command(int id, int code, SettingsDialogModel& model);
    // A notification from the list; false when it is not one.
    bool Notify(const NMHDR& header, SettingsDialogModel& model);
    // The button that Return presses: "Add" while the path box has the focus, else OK.
    int DefaultButton() const;

private:
    void ShowChecks(const SettingsDialogModel& model);
    void ShowSelection(const SettingsDialogModel& model);
    void ListChanged(const NMLISTVIEW& change, SettingsDialogModel& model);
    void AddTypedPath(SettingsDialogModel& model);

    HWND dialog_, list_, path_, remove_;
    bool showing_ = false;  // the list's own notifications while it is filled are not the user's edits
};

}  // namespace imagesaver::win32
