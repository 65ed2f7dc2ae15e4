/*
 * Builds the settings dialog's child windows and keeps them in step with a SettingsDialogModel.
 * The constructor creates the title labels over the artwork, a tab control, one hidden child page
 * per model page, the controls that PageControls lists on those pages, the Pictures helper, OK and
 * Cancel, and a tooltip. Show copies the model into the controls and Read copies it back, with
 * each table row's Field member pointer choosing the model field that matches its kind. Handle
 * returns true for the messages it deals with, setting result where the message needs one: label
 * colours, the owner-drawn colour box, page switches, links, exit-condition checks and number
 * edits.
 */
#include "platform/win32/dialog_controls.h"

// After windows.h.
#include <commctrl.h>
#include <shellapi.h>

#include <iterator>
#include <string>

#include "base/win32/win32_text.h"
#include "graphics/colour.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_text.h"

namespace imagesaver::win32 {

namespace {

using M = SettingsDialogModel;

// Text colours for link labels, grey labels and the alert, applied in Handle.
constexpr COLORREF kLinkColour = 0xFF3737, kGrey = RGB(128, 128, 128), kAlertColour = RGB(255, 0, 0);

// A colour box entry, with its value in COLORREF byte order; for example, Red is 0x0000FF.
struct NamedColour {
    const wchar_t* name;
    int32_t value;  // as stored: 0x00BBGGRR
};
// Entries are added to the colour box in this order, and each one carries its value as item data.
constexpr NamedColour kColours[] = {
    {L"Black", 0x000000},  {L"Maroon", 0x000080},  {L"Green", 0x008000}, {L"Olive", 0x008080},
    {L"Navy", 0x800000},   {L"Purple", 0x800080},  {L"Teal", 0x808000},  {L"Gray", 0x808080},
    {L"Silver", 0xC0C0C0}, {L"Red", 0x0000FF},     {L"Lime", 0x00FF00},  {L"Yellow", 0x00FFFF},
    {L"Blue", 0xFF0000},   {L"Fuchsia", 0xFF00FF}, {L"Aqua", 0xFFFF00},  {L"White", 0xFFFFFF},
};

HFONT MakeFont(const char* face, int height, bool bold = false, bool underline = false)
{
    return CreateGdiFont({face, height, bold, false, underline});
}

// A value that SystemColourIndex recognises gives the current system colour. Any other value keeps
// its low 24 bits and drops the top byte.
COLORREF ColourOf(int32_t value)
{
    const std::optional<uint8_t> system = SystemColourIndex(value);
    return system ? GetSysColor(*system) : static_cast<COLORREF>(value & 0xFFFFFF);
}

// Memo text in the edit control's line ends.
std::string WithCrLf(const std::string& text)
{
    // For example, "a\nb\r\nc" becomes "a\r\nb\r\nc": an existing CR LF pair is kept as it is, and
    // a lone CR is left alone.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void SetCheck(HWND control, bool checked)
{
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// An indeterminate state counts as unchecked.
bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void FillColourBox(HWND box)
{
    for (const NamedColour& c : kColours) {
        // CB_ADDSTRING returns the index where the string landed, so the data reaches the right
        // entry even if the box sorts its items.
        const LRESULT i = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(i), c.value);
    }
}

// Selects `value` in the colour box; a colour without a name is added as "Custom".
void SelectColour(HWND box, int32_t value)
{
    // On duplicate values the last match wins. A value with no name that was shown before finds
    // its earlier "Custom" entry, so no second one is added.
    LRESULT selected = -1;
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i)
        if (SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) selected = i;
    if (selected < 0) {
        selected = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom"));
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(selected), value);
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// std::get throws if the row's Field holds a member of another type, so each kind must be paired
// with a field of its own type: Radio with bool, Check with CheckBox, ColourCombo with int32_t and
// NumberEdit with NumberBox.
template <typename T>
const T& FieldOf(const M& model, const PageControl& row)
{
    return model.*std::get<T M::*>(row.Field);
}

template <typename T>
T& FieldOf(M& model, const PageControl& row)
{
    return model.*std::get<T M::*>(row.Field);
}

// Kinds not listed here, such as group boxes and up-downs, show nothing. A TextEdit is filled only
// when its field is a string member.
void ShowValue(const PageControl& row, HWND control, const M& model)
{
    switch (row.Kind) {
        case ControlKind::Radio:
            SetCheck(control, FieldOf<bool>(model, row));
            break;
        case ControlKind::Check:
            SetCheck(control, FieldOf<CheckBox>(model, row).Checked);
            break;
        case ControlKind::ColourCombo:
            SelectColour(control, FieldOf<int32_t>(model, row));
            break;
        case ControlKind::NumberEdit:
            SetWindowTextUtf8(control, std::to_string(FieldOf<NumberBox>(model, row).Value));
            break;
        case ControlKind::TextEdit:
            if (std::holds_alternative<std::string M::*>(row.Field))
                SetWindowTextUtf8(control, FieldOf<std::string>(model, row));
            break;
        default:
            break;
    }
}

// The mirror of ShowValue. A colour box with no selection leaves its field unchanged.
void ReadValue(const PageControl& row, HWND control, M& model)
{
    switch (row.Kind) {
        case ControlKind::Radio:
            FieldOf<bool>(model, row) = Checked(control);
            break;
        case ControlKind::Check:
            FieldOf<CheckBox>(model, row).Checked = Checked(control);
            break;
        case ControlKind::ColourCombo:
            if (const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0); selected >= 0)
                FieldOf<int32_t>(model, row) =
                    static_cast<int32_t>(SendMessageW(control, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
            break;
        case ControlKind::NumberEdit:
            // The raw edit text goes to NumberBox::SetText.
            FieldOf<NumberBox>(model, row).SetText(WindowText(control));
            break;
        case ControlKind::TextEdit:
            if (std::holds_alternative<std::string M::*>(row.Field))
                FieldOf<std::string>(model, row) = WindowText(control);
            break;
        default:
            break;
    }
}

// A page of the page control: a child window in the button face colour that
// holds the page's controls and passes their notifications to the dialog.
LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Controls notify their parent, which is this page, so these messages are forwarded to the
    // dialog for Handle to see. The reply, such as a colour brush, is returned back to the
    // control.
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
            return SendMessageW(GetParent(page), message, wParam, lParam);
        default:
            return DefWindowProcW(page, message, wParam, lParam);
    }
}

constexpr wchar_t kPageClass[] = L"ImageSaverPage";

}  // namespace

// The fonts and the page brush are created before the body runs, because every control that Make
// creates takes a font.
DialogControls::DialogControls(HWND dialog)
    : dialog_(dialog),
      font_(MakeFont("MS Sans Serif", 11)),
      titleFont_(MakeFont("Comic Sans MS", 19)),
      linkFont_(MakeFont("MS Sans Serif", 12, false, true)),
      greyLinkFont_(MakeFont("MS Sans Serif", 12, false, true)),
      alertFont_(MakeFont("MS Sans Serif", 11, true)),
      pageBrush_(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
{
    INITCOMMONCONTROLSEX init{sizeof(init),
                              ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    // Has to run before the tab, up-down and list-view controls are created.
    InitCommonControlsEx(&init);
    BuildTitleBlock();
    tabs_ = Make(WC_TABCONTROLW, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 29, 95, 397, 201);
    RECT area{29, 95, 29 + 397, 95 + 201};
    // The display area below the tabs, measured with one tab in place.
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"Options");
    // A temporary tab lets TCM_ADJUSTRECT with FALSE shrink the control's rectangle to the display
    // area. Show inserts the real tabs later.
    SendMessageW(tabs_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    SendMessageW(tabs_, TCM_DELETEALLITEMS, 0, 0);
    pageArea_ = area;
    RegisterWindowClass(kPageClass, PageProc, GetSysColorBrush(COLOR_BTNFACE), true);
    // The pages are children of the dialog, not of the tab control, and they start hidden;
    // ShowPage shows one at a time. WS_EX_CONTROLPARENT lets Tab navigation move into a page's
    // controls.
    for (Page& page : pages_)
        page.window = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPSIBLINGS, area.left,
                                      area.top, area.right - area.left, area.bottom - area.top, dialog_, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    // Needs the page windows to exist, and pictures_ is placed on the Pictures page after the
    // table's controls.
    BuildPages();
    pictures_.emplace(dialog_, pages_[M::kPagePictures].window);
    HWND ok =
        Make(L"BUTTON", "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | BS_FLAT, 265, 305, 73, 25, IDOK);
    Make(L"BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT, 349, 305, 73, 25,
         kCancelId);
    // Children lie in creation order, the first on top; the group boxes go
    // below the controls they frame, and the page control below its pages.
    for (const auto& [row, control] : pageControls_)
        if (row.Kind == ControlKind::GroupBox)
            SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Keeps the tab control under the pages so it does not paint over them.
    SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetFocus(ok);
    // The tooltip is owned by the dialog, and Show registers its tools.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dialog_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A null parent means the dialog and a null font means font_. For a child window the HMENU
// argument carries the control id, which WM_COMMAND reports back. FALSE skips the redraw.
HWND DialogControls::Make(const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w, int h, int id,
                          HFONT font, HWND parent)
{
    HWND control =
        CreateWindowExW(0, windowClass, Widen(text).c_str(), style, x, y, w, h, parent ? parent : dialog_,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_.Get()), FALSE);
    return control;
}

// Adds the child and clipping styles; whether the control is visible depends on the row's own
// style.
HWND DialogControls::OnPage(int page, const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w,
                            int h, int id)
{
    return Make(windowClass, text, style | WS_CHILD | WS_CLIPSIBLINGS, x, y, w, h, id, nullptr,
                pages_[static_cast<size_t>(page)].window);
}

// These labels are direct children of the dialog, so Handle paints them over the artwork. The
// three link labels share kLinkId, and OpenLink tells them apart by handle. SS_NOTIFY makes a
// static send STN_CLICKED when clicked.
void DialogControls::BuildTitleBlock()
{
    const DWORD label = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
    poweredBy_ = Make(L"STATIC", "- Powered by", label, 33, 308, 64, 13);
    author_ = Make(L"STATIC", "", label | SS_RIGHT | SS_NOTIFY, 272, 48, 144, 13, kLinkId);
    website_ = Make(L"STATIC", "", label | SS_RIGHT | SS_NOTIFY, 140, 63, 276, 13, kLinkId, linkFont_.Get());
    title_ = Make(L"STATIC", "", label, 40, 36, 228, 26, 0, titleFont_.Get());
    // The maker's address and the title line get the room their text needs.
    makerLink_ = Make(L"STATIC", "", label | SS_NOTIFY, 98, 308, 150, 13, kLinkId, greyLinkFont_.Get());
    caption_ = Make(L"STATIC", "Brisko Vidod Urarirozera Properties", label, 44, 8, 210, 13);
}

void DialogControls::BuildPages()
{
    for (const PageControl& row : PageControls()) {
        const ControlLook& look = LookOf(row.Kind);
        const HWND control = OnPage(row.Page, look.WindowClass, row.Text, look.Style | row.Group, row.Place.X,
                                    row.Place.Y, row.Place.Width, row.Place.Height, row.Id);
        pageControls_.push_back({row, control});
        // The colour box is filled as soon as it exists. An up-down is bound at creation, so its
        // edit's row must come before it in PageControls, because ControlShowing only searches the
        // controls built so far.
        if (row.Kind == ControlKind::ColourCombo) FillColourBox(control);
        if (row.Kind == ControlKind::UpDown) BindUpDown(control, row.Field);
    }
    // WM_DRAWITEM is recognised by this handle.
    colour_ = ControlShowing(&M::BackgroundColor);
    // The alert is created without WS_VISIBLE; ShowAlert decides when it shows.
    alert_ =
        OnPage(M::kPageExit, L"STATIC", "Alert: Screensaver will never exit if you didn't select any Exit Condition.",
               SS_NOPREFIX, 283, 16, 94, 133);
    SendMessageW(alert_, WM_SETFONT, reinterpret_cast<WPARAM>(alertFont_.Get()), FALSE);
    // The read-only memo fills the whole Readme page.
    memo_ = OnPage(M::kPageReadme, L"EDIT", "", WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0,
                   pageArea_.right - pageArea_.left, pageArea_.bottom - pageArea_.top);
}

// The up-down keeps its edit's number within the model's range.
void DialogControls::BindUpDown(HWND updown, const ModelField& field) const
{
    // The range comes from a model built with its defaults, not from the model being shown.
    // std::get throws if the field is not a NumberBox.
    static const M kDefaults;
    const NumberBox& range = kDefaults.*std::get<NumberBox M::*>(field);
    SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(ControlShowing(field)), 0);
    SendMessageW(updown, UDM_SETRANGE32, static_cast<WPARAM>(range.Min), range.Max);
}

// Up-downs are skipped because an up-down shares its edit's field. Returns the first match, or
// null when nothing matches yet.
HWND DialogControls::ControlShowing(const ModelField& field) const
{
    for (const auto& [row, control] : pageControls_)
        if (row.Kind != ControlKind::UpDown && row.Field == field) return control;
    return nullptr;
}

void DialogControls::Show(const SettingsDialogModel& m)
{
    SetWindowTextUtf8(author_, m.AuthorLabel.Text);
    if (m.AuthorLabel.IsLink) SendMessageW(author_, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_.Get()), FALSE);
    // Only the top changes; the left edge stays at 272.
    SetWindowPos(author_, nullptr, 272, m.AuthorLabel.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextUtf8(website_, m.WebsiteLabel.Text);
    SetWindowTextUtf8(title_, m.TitleText);
    SetWindowTextUtf8(makerLink_, m.TextWebsite.Text);
    // The author counts as a link only when the model says so, and IsLink, OpenLink and the
    // tooltips follow this list.
    linkHints_ = {{website_, m.WebsiteLabel.Hint}, {makerLink_, m.TextWebsite.Hint}};
    if (m.AuthorLabel.IsLink) linkHints_.push_back({author_, m.AuthorLabel.Hint});
    ShowWindow(makerLink_, m.TextWebsite.Visible ? SW_SHOW : SW_HIDE);
    ShowWindow(poweredBy_, m.TextbriskoVisible ? SW_SHOW : SW_HIDE);
    ShowWindow(caption_, m.CaptionLabelVisible ? SW_SHOW : SW_HIDE);
    SetWindowTextUtf8(memo_, WithCrLf(m.MemoText));
    for (const auto& [row, control] : pageControls_) ShowValue(row, control, m);
    pictures_->Show(m);
    tabPages_.clear();
    // In page order.
    static const wchar_t* const kTabs[] = {L"Options", L"Pictures", L"Exit Conditions", L"Readme"};
    static_assert(std::size(kTabs) == M::kPageCount);
    // tabPages_ maps a tab index to a page index. For example, with Pictures hidden, tab 1 is Exit
    // Conditions, page 2.
    for (int page = 0; page < M::kPageCount; ++page) {
        if (!m.TabVisible[static_cast<size_t>(page)]) continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabs[page]);
        SendMessageW(tabs_, TCM_INSERTITEMW, tabPages_.size(), reinterpret_cast<LPARAM>(&item));
        tabPages_.push_back(page);
    }
    // Runs after the tabs exist so that the current selection can be set, and before
    // ShowExitStates so that the alert sees which page is showing.
    ShowPage(m.ActivePage);
    ShowExitStates(m);
    // Only the boxes the saver has are shown (the playlist and caption boxes).
    for (const auto& [row, control] : pageControls_)
        if (row.Kind == ControlKind::Check && !FieldOf<CheckBox>(m, row).Visible) ShowWindow(control, SW_HIDE);
    for (const auto& [control, hint] : linkHints_) {
        std::wstring text = Widen(hint);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // With TTF_IDISHWND, uId is the label's handle. TTF_SUBCLASS lets the tooltip read the
        // mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // TTDT_INITIAL takes milliseconds.
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, static_cast<LPARAM>(m.HintDelay));
}

// A page with no tab selects nothing, but the page windows are still shown and hidden as asked.
void DialogControls::ShowPage(int page)
{
    for (size_t i = 0; i < tabPages_.size(); ++i)
        if (tabPages_[i] == page) SendMessageW(tabs_, TCM_SETCURSEL, i, 0);
    for (int p = 0; p < M::kPageCount; ++p)
        ShowWindow(pages_[static_cast<size_t>(p)].window, p == page ? SW_SHOW : SW_HIDE);
}

// Every checkbox takes its enabled state from the model.
void DialogControls::ShowExitStates(const SettingsDialogModel& m)
{
    // The model disables the mouse boxes while the cursor is shown.
    for (const auto& [row, control] : pageControls_)
        if (row.Kind == ControlKind::Check) EnableWindow(control, FieldOf<CheckBox>(m, row).Enabled);
    alertWanted_ = m.AlertVisible;
    ShowAlert();
}

// The alert shows on the exit-conditions page while the model wants it.
void DialogControls::ShowAlert() const
{
    // IsWindowVisible is also false while the dialog itself is hidden, so this is called after a
    // page change.
    const bool onExitPage = IsWindowVisible(pages_[M::kPageExit].window);
    ShowWindow(alert_, alertWanted_ && onExitPage ? SW_SHOW : SW_HIDE);
}

void DialogControls::Read(SettingsDialogModel& m) const
{
    for (const auto& [row, control] : pageControls_) ReadValue(row, control, m);
}

// Returns false for messages it leaves to the caller.
bool DialogControls::Handle(UINT message, WPARAM wParam, LPARAM lParam, SettingsDialogModel& model, LRESULT& result)
{
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const HWND control = reinterpret_cast<HWND>(lParam);
            // A parent other than the dialog means a page; such messages arrive here through
            // PageProc.
            const bool onPage = GetParent(control) != dialog_;
            if (control == website_ || (control == author_ && model.AuthorLabel.IsLink)) SetTextColor(dc, kLinkColour);
            if (control == poweredBy_ || control == makerLink_) SetTextColor(dc, kGrey);
            if (control == alert_) SetTextColor(dc, kAlertColour);
            if (onPage) {
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                result = reinterpret_cast<LRESULT>(pageBrush_.Get());
            } else {
                // The label's part of the artwork as its background.
                RECT r;
                GetWindowRect(control, &r);
                // The label's rectangle is taken in dialog client coordinates. The negative brush
                // origin makes the label's pixel (0,0) sample the brush at the label's place: a
                // label at (272,48) gets origin (-272,-48). With no backgroundBrush_, the null
                // brush paints nothing behind the text.
                MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
                SetBkMode(dc, TRANSPARENT);
                SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
                result = reinterpret_cast<LRESULT>(backgroundBrush_ ? backgroundBrush_ : GetStockObject(NULL_BRUSH));
            }
            return true;
        }
        case WM_DRAWITEM:
            // Only the colour box is owner-drawn here.
            if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem != colour_) return false;
            DrawColourItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            // The Pictures helper gets notifications first.
            if (pictures_->Notify(*header, model)) {
                result = 0;
                return true;
            }
            if (header->hwndFrom != tabs_ || header->code != TCN_SELCHANGE) return false;
            const LRESULT tab = SendMessageW(tabs_, TCM_GETCURSEL, 0, 0);
            if (tab >= 0 && static_cast<size_t>(tab) < tabPages_.size()) ShowPage(tabPages_[static_cast<size_t>(tab)]);
            // The alert depends on the page now showing.
            ShowAlert();
            return true;
        }
        case WM_SETCURSOR:
            // wParam is the window under the cursor; only link labels get the hand cursor.
            if (!IsLink(reinterpret_cast<HWND>(wParam))) return false;
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            result = TRUE;
            return true;
        case DM_GETDEFID:
            // The Pictures helper picks the default button that Enter presses.
            result = MAKELRESULT(pictures_->DefaultButton(), DC_HASDEFID);
            return true;
        case WM_COMMAND: {
            const HWND control = reinterpret_cast<HWND>(lParam);
            if (pictures_->Command(LOWORD(wParam), HIWORD(wParam), model)) return true;
            // Read brings the model up to date with every control first, so ShowCursorCheckClick
            // sees the current checks. ShowExitStates then re-enables the boxes to match.
            if (LOWORD(wParam) == kExitCheckId && HIWORD(wParam) == BN_CLICKED) {
                Read(model);
                model.ShowCursorCheckClick();
                ShowExitStates(model);
                return true;
            }
            if (LOWORD(wParam) == kLinkId && HIWORD(wParam) == STN_CLICKED) {
                OpenLink(control);
                return true;
            }
            // The number edit is found by its id. Its text goes through NumberBox and the model's
            // value is written back into the edit.
            if (HIWORD(wParam) == EN_KILLFOCUS)
                for (const PageControl& row : PageControls())
                    if (row.Kind == ControlKind::NumberEdit && row.Id == LOWORD(wParam)) {
                        // The typed number, kept within its range, shown as the model keeps it.
                        NumberBox& box = FieldOf<NumberBox>(model, row);
                        box.SetText(WindowText(control));
                        ShowValue(row, control, model);
                        return true;
                    }
            return false;
        }
        default:
            return false;
    }
}

void DialogControls::DrawColourItem(const DRAWITEMSTRUCT& item) const
{
    // An itemID of -1 means there is no item to draw.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The swatch sits 2 pixels inside the item and is 12 pixels wide; the name starts 18 pixels
    // in, just past it.
    RECT swatch{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 14, item.rcItem.bottom - 2};
    GdiObject<HBRUSH> brush(CreateSolidBrush(ColourOf(static_cast<int32_t>(item.itemData))));
    FillRect(item.hDC, &swatch, brush.Get());
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Names longer than the buffer's 32 wide characters are not expected here.
    wchar_t name[32] = {};
    SendMessageW(colour_, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(name));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = item.rcItem;
    text.left += 18;
    DrawTextW(item.hDC, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool DialogControls::IsLink(HWND control) const
{
    for (const auto& [link, hint] : linkHints_)
        if (link == control) return true;
    return false;
}

void DialogControls::OpenLink(HWND control) const
{
    // A hint that LinkTarget gives nothing for opens nothing. ShellExecuteW uses the target's
    // default verb.
    for (const auto& [link, hint] : linkHints_)
        if (link == control)
            if (const std::optional<std::string> target = LinkTarget(hint))
                ShellExecuteW(nullptr, nullptr, Widen(*target).c_str(), nullptr, nullptr, SW_SHOW);
}

// Transparent mode leaves the gaps between the hatch lines unpainted. The previous mode is
// restored afterwards, so the caller's DC is left as it was.
void DialogControls::PaintTitleFrame(HDC dc)
{
    GdiObject<HBRUSH> hatch(CreateHatchBrush(HS_VERTICAL, RGB(182, 200, 222)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT frame{30, 33, 30 + 396, 33 + 51};
    FillRect(dc, &frame, hatch.Get());
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkMode(dc, oldMode);
}

}  // namespace imagesaver::win32
