// The settings dialog's controls: created at their places with their
// captions and fonts, filled from the dialog model and read back into it, and
// the messages they send their parent (colours, the colour box's items, page
// changes, clicks on the exit-condition boxes and on links, the Pictures
// page's edits, and which button Return presses).
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <vector>

#include "dialog/settings_dialog_model.h"
#include "platform/win32/dialog_layout.h"
#include "platform/win32/pictures_page.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

class DialogControls {
public:
    static constexpr int kCancelId = 1001;  // not IDCANCEL: Esc does not cancel

    explicit DialogControls(HWND dialog);
    DialogControls(const DialogControls&) = delete;
    DialogControls& operator=(const DialogControls&) = delete;

    void Show(const SettingsDialogModel& model);
    void Read(SettingsDialogModel& model) const;
    // Handles a message to the dialog that concerns a control; false when it is not one.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, SettingsDialogModel& model, LRESULT& result);
    // The hatched frame around the title block, drawn onto the dialog's background.
    static void PaintTitleFrame(HDC dc);
    // The dialog's background as a brush aligned to the dialog (not owned):
    // the labels over it are drawn on their part of it.
    void SetBackgroundBrush(HBRUSH brush) { backgroundBrush_ = brush; }

private:
    struct Page {
        HWND window = nullptr;  // holds the page's controls
    };
    HWND Make(const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w, int h, int id = 0,
              HFONT font = nullptr, HWND parent = nullptr);
    HWND OnPage(int page, const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w, int h,
                int id = 0);
    void BuildTitleBlock();
    void BuildPages();
    void BindUpDown(HWND updown, const ModelField& field) const;
    // The control that shows `field` (an up-down's buddy, not the up-down).
    HWND ControlShowing(const ModelField& field) const;
    void ShowPage(int page);
    void ShowExitStates(const SettingsDialogModel& model);
    void ShowAlert() const;
    void DrawColourItem(const DRAWITEMSTRUCT& item) const;
    bool IsLink(HWND control) const;
    void OpenLink(HWND control) const;

    HWND dialog_;
    GdiObject<HFONT> font_, titleFont_, linkFont_, greyLinkFont_, alertFont_;
    GdiObject<HBRUSH> pageBrush_;
    RECT pageArea_{};  // the tab control's display area, dialog coordinates
    HWND tabs_ = nullptr, tooltip_ = nullptr;
    std::array<Page, SettingsDialogModel::kPageCount> pages_;
    std::vector<int> tabPages_;  // the page of each visible tab
    // The title block and links.
    HWND poweredBy_ = nullptr, author_ = nullptr, website_ = nullptr, title_ = nullptr, makerLink_ = nullptr,
         caption_ = nullptr;
    std::vector<std::pair<HWND, std::string>> linkHints_;
    // The pages: a control for each row of PageControls(), the colour box
    // among them, then the alert beside the exit conditions and the read-me.
    struct PageWindow {
        const PageControl& Row;
        HWND Window;
    };
    std::vector<PageWindow> pageControls_;
    HWND colour_ = nullptr, alert_ = nullptr, memo_ = nullptr;
    std::optional<PicturesPage> pictures_;
    bool alertWanted_ = false;
    HBRUSH backgroundBrush_ = nullptr;
};

}  // namespace imagesaver::win32
