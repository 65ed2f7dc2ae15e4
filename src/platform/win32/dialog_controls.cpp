#include "platform/win32/dialog_controls.h"

// After windows.h.
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "base/win32/win32_text.h"
#include "graphics/colour.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

namespace {

enum ControlId : int {
    kLinkId = 1100,
    kExitCheckId = 1200,
    kIntervalId = 1300,
    kSpeedId = 1301,
};

constexpr COLORREF kLinkColour = 0xFF3737, kGrey = RGB(128, 128, 128), kAlertColour = RGB(255, 0, 0);

struct NamedColour {
    const wchar_t* name;
    int32_t value;  // as stored: 0x00BBGGRR
};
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

COLORREF ColourOf(int32_t value)
{
    const std::optional<uint8_t> system = SystemColourIndex(value);
    return system ? GetSysColor(*system) : static_cast<COLORREF>(value & 0xFFFFFF);
}

std::string TextOf(HWND control)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetText(HWND control, std::string_view text) { SetWindowTextW(control, Widen(text).c_str()); }

// Memo text in the edit control's line ends.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// A page of the page control: a child window in the button face colour that
// holds the page's controls and passes their notifications to the dialog.
LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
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

DialogControls::DialogControls(HWND dialog)
    : dialog_(dialog),
      font_(MakeFont("MS Sans Serif", 11)),
      titleFont_(MakeFont("Comic Sans MS", 19)),
      linkFont_(MakeFont("MS Sans Serif", 12, false, true)),
      greyLinkFont_(MakeFont("MS Sans Serif", 12, false, true)),
      alertFont_(MakeFont("MS Sans Serif", 11, true)),
      pageBrush_(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    BuildTitleBlock();
    tabs_ = Make(WC_TABCONTROLW, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 29, 95, 397, 201);
    RECT area{29, 95, 29 + 397, 95 + 201};
    // The display area below the tabs, measured with one tab in place.
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"Options");
    SendMessageW(tabs_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    SendMessageW(tabs_, TCM_DELETEALLITEMS, 0, 0);
    pageArea_ = area;
    RegisterWindowClass(kPageClass, PageProc, GetSysColorBrush(COLOR_BTNFACE), true);
    for (Page& page : pages_)
        page.window = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPSIBLINGS, area.left,
                                      area.top, area.right - area.left, area.bottom - area.top, dialog_, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    BuildOptionsPage();
    BuildExitPage();
    BuildReadmePage();
    HWND ok =
        Make(L"BUTTON", "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | BS_FLAT, 265, 305, 73, 25, IDOK);
    Make(L"BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT, 349, 305, 73, 25,
         kCancelId);
    // Children lie in creation order, the first on top; the group boxes go
    // below the controls they frame, and the page control below its pages.
    for (HWND box : groupBoxes_) SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetFocus(ok);
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dialog_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND DialogControls::Make(const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w, int h, int id,
                          HFONT font, HWND parent)
{
    HWND control =
        CreateWindowExW(0, windowClass, Widen(text).c_str(), style, x, y, w, h, parent ? parent : dialog_,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_.Get()), FALSE);
    return control;
}

HWND DialogControls::OnPage(int page, const wchar_t* windowClass, const char* text, DWORD style, int x, int y, int w,
                            int h, int id)
{
    return Make(windowClass, text, style | WS_CHILD | WS_CLIPSIBLINGS, x, y, w, h, id, nullptr,
                pages_[static_cast<size_t>(page)].window);
}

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

void DialogControls::BuildOptionsPage()
{
    const DWORD box = WS_VISIBLE | BS_GROUPBOX | BS_FLAT | WS_CLIPSIBLINGS,
                radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_FLAT;
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_FLAT,
                text = WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP;
    groupBoxes_.push_back(OnPage(0, L"BUTTON", "Image Size", box, 212, 15, 167, 50));
    original_ = OnPage(0, L"BUTTON", "Original Size", radio | WS_GROUP, 219, 35, 94, 17);
    stretch_ = OnPage(0, L"BUTTON", "Stretch", radio, 315, 35, 62, 17);
    groupBoxes_.push_back(OnPage(0, L"BUTTON", "Transition Setting", box | WS_GROUP, 10, 15, 191, 102));
    OnPage(0, L"STATIC", "Background Color: ", text, 14, 36, 104, 13);
    colour_ = OnPage(0, L"COMBOBOX", "",
                     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 119,
                     32, 76, 200);
    BuildColourBox(colour_);
    OnPage(0, L"STATIC", "Image Interval (secs):", text, 14, 64, 122, 13);
    interval_ =
        OnPage(0, L"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 137, 61, 58, 19, kIntervalId);
    OnPage(0, L"STATIC", "Effect Speed:", text, 14, 91, 110, 13);
    speed_ = OnPage(0, L"EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 137, 88, 58, 19, kSpeedId);
    for (auto [edit, max] : {std::pair{interval_, 1000}, std::pair{speed_, 5}}) {
        HWND updown =
            OnPage(0, UPDOWN_CLASSW, "",
                   WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0);
        SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        SendMessageW(updown, UDM_SETRANGE32, 1, max);
    }
    groupBoxes_.push_back(OnPage(0, L"BUTTON", "Image Sequence", box | WS_GROUP, 212, 71, 167, 46));
    normalize_ = OnPage(0, L"BUTTON", "Normalize", radio | WS_GROUP, 219, 91, 86, 17);
    randomize_ = OnPage(0, L"BUTTON", "Shuffle", radio, 309, 91, 66, 17);
    playMusic_ = OnPage(0, L"BUTTON", "Play background music", check | WS_GROUP, 20, 126, 180, 17);
    showCaption_ = OnPage(0, L"BUTTON", "Show Image Caption", check, 20, 146, 180, 17);
    // Beside the music box, under "Image Sequence", where the page is empty.
    networkPaths_ = OnPage(0, L"BUTTON", "Use network folders", check, 219, 126, 156, 17);
}

void DialogControls::BuildColourBox(HWND box)
{
    for (const NamedColour& c : kColours) {
        const LRESULT i = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(i), c.value);
    }
}

void DialogControls::BuildExitPage()
{
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_FLAT;
    groupBoxes_.push_back(OnPage(1, L"BUTTON", "Saver Exit Conditions",
                                 WS_VISIBLE | BS_GROUPBOX | BS_FLAT | WS_CLIPSIBLINGS, 18, 11, 255, 96));
    mouseMove_ = OnPage(1, L"BUTTON", "Mouse Move Event", check | WS_GROUP, 32, 33, 220, 17, kExitCheckId);
    mousePress_ = OnPage(1, L"BUTTON", "Mouse Button Press", check, 32, 55, 220, 17, kExitCheckId);
    keyboard_ = OnPage(1, L"BUTTON", "Keyboard Button Press", check, 32, 77, 220, 17, kExitCheckId);
    showCursor_ =
        OnPage(1, L"BUTTON", "Show mouse cursor && Ignore mouse events", check, 30, 115, 252, 17, kExitCheckId);
    alert_ = OnPage(1, L"STATIC", "Alert: Screensaver will never exit if you didn't select any Exit Condition.",
                    SS_NOPREFIX, 283, 16, 94, 133);
    SendMessageW(alert_, WM_SETFONT, reinterpret_cast<WPARAM>(alertFont_.Get()), FALSE);
}

void DialogControls::BuildReadmePage()
{
    memo_ = OnPage(2, L"EDIT", "", WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, pageArea_.right - pageArea_.left,
                   pageArea_.bottom - pageArea_.top);
}

void DialogControls::Show(const SettingsDialogModel& m)
{
    SetText(author_, m.AuthorLabel.Text);
    if (m.AuthorLabel.IsLink) SendMessageW(author_, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_.Get()), FALSE);
    SetWindowPos(author_, nullptr, 272, m.AuthorLabel.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetText(website_, m.WebsiteLabel.Text);
    SetText(title_, m.TitleText);
    SetText(makerLink_, m.TextWebsite.Text);
    linkHints_ = {{website_, m.WebsiteLabel.Hint}, {makerLink_, m.TextWebsite.Hint}};
    if (m.AuthorLabel.IsLink) linkHints_.push_back({author_, m.AuthorLabel.Hint});
    ShowWindow(makerLink_, m.TextWebsite.Visible ? SW_SHOW : SW_HIDE);
    ShowWindow(poweredBy_, m.TextbriskoVisible ? SW_SHOW : SW_HIDE);
    ShowWindow(caption_, m.CaptionLabelVisible ? SW_SHOW : SW_HIDE);
    SetText(memo_, WithCrLf(m.MemoText));
    SetCheck(original_, m.OriginalRadio);
    SetCheck(stretch_, m.StretchRadio);
    SetCheck(normalize_, m.NormalizeRadio);
    SetCheck(randomize_, m.RandomizeRadio);
    LRESULT selected = -1;
    for (LRESULT i = 0; i < SendMessageW(colour_, CB_GETCOUNT, 0, 0); ++i)
        if (SendMessageW(colour_, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == m.BackgroundColor) selected = i;
    if (selected < 0) {
        selected = SendMessageW(colour_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom"));
        SendMessageW(colour_, CB_SETITEMDATA, static_cast<WPARAM>(selected), m.BackgroundColor);
    }
    SendMessageW(colour_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SetText(interval_, std::to_string(m.IntervalEdit.Value));
    SetText(speed_, std::to_string(m.SpeedEdit.Value));
    SetCheck(playMusic_, m.PlayMusicCheck.Checked);
    SetCheck(showCaption_, m.CaptionCheck.Checked);
    SetCheck(networkPaths_, m.NetworkPathsCheck.Checked);
    SetCheck(mouseMove_, m.MouseMoveCheck.Checked);
    SetCheck(mousePress_, m.MousePressCheck.Checked);
    SetCheck(keyboard_, m.KeyboardCheck.Checked);
    SetCheck(showCursor_, m.ShowCursorCheck.Checked);
    tabPages_.clear();
    static const wchar_t* const kTabs[] = {L"Options", L"Exit Conditions", L"Readme"};
    for (int page = 0; page < 3; ++page) {
        if (!m.TabVisible[static_cast<size_t>(page)]) continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabs[page]);
        SendMessageW(tabs_, TCM_INSERTITEMW, tabPages_.size(), reinterpret_cast<LPARAM>(&item));
        tabPages_.push_back(page);
    }
    ShowPage(m.ActivePage);
    ShowExitStates(m);
    // Only the playlist and caption boxes the saver has are shown.
    if (!m.PlayMusicCheck.Visible) ShowWindow(playMusic_, SW_HIDE);
    if (!m.CaptionCheck.Visible) ShowWindow(showCaption_, SW_HIDE);
    for (const auto& [control, hint] : linkHints_) {
        std::wstring text = Widen(hint);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, static_cast<LPARAM>(m.HintDelay));
}

void DialogControls::ShowPage(int page)
{
    for (size_t i = 0; i < tabPages_.size(); ++i)
        if (tabPages_[i] == page) SendMessageW(tabs_, TCM_SETCURSEL, i, 0);
    for (int p = 0; p < 3; ++p) ShowWindow(pages_[static_cast<size_t>(p)].window, p == page ? SW_SHOW : SW_HIDE);
}

void DialogControls::ShowExitStates(const SettingsDialogModel& m)
{
    EnableWindow(mouseMove_, m.MouseMoveCheck.Enabled);
    EnableWindow(mousePress_, m.MousePressCheck.Enabled);
    const bool onExitPage = IsWindowVisible(keyboard_);
    ShowWindow(alert_, m.AlertVisible && onExitPage ? SW_SHOW : SW_HIDE);
    alertWanted_ = m.AlertVisible;
}

void DialogControls::Read(SettingsDialogModel& m) const
{
    m.OriginalRadio = Checked(original_);
    m.StretchRadio = Checked(stretch_);
    m.NormalizeRadio = Checked(normalize_);
    m.RandomizeRadio = Checked(randomize_);
    const LRESULT selected = SendMessageW(colour_, CB_GETCURSEL, 0, 0);
    if (selected >= 0)
        m.BackgroundColor =
            static_cast<int32_t>(SendMessageW(colour_, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    m.IntervalEdit.SetText(TextOf(interval_));
    m.SpeedEdit.SetText(TextOf(speed_));
    m.PlayMusicCheck.Checked = Checked(playMusic_);
    m.CaptionCheck.Checked = Checked(showCaption_);
    m.NetworkPathsCheck.Checked = Checked(networkPaths_);
    m.MouseMoveCheck.Checked = Checked(mouseMove_);
    m.MousePressCheck.Checked = Checked(mousePress_);
    m.KeyboardCheck.Checked = Checked(keyboard_);
    m.ShowCursorCheck.Checked = Checked(showCursor_);
}

bool DialogControls::Handle(UINT message, WPARAM wParam, LPARAM lParam, SettingsDialogModel& model, LRESULT& result)
{
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const HWND control = reinterpret_cast<HWND>(lParam);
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
                MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
                SetBkMode(dc, TRANSPARENT);
                SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
                result = reinterpret_cast<LRESULT>(backgroundBrush_ ? backgroundBrush_ : GetStockObject(NULL_BRUSH));
            }
            return true;
        }
        case WM_DRAWITEM:
            if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem != colour_) return false;
            DrawColourItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom != tabs_ || header->code != TCN_SELCHANGE) return false;
            const LRESULT tab = SendMessageW(tabs_, TCM_GETCURSEL, 0, 0);
            if (tab >= 0 && static_cast<size_t>(tab) < tabPages_.size()) ShowPage(tabPages_[static_cast<size_t>(tab)]);
            ShowWindow(alert_, alertWanted_ && IsWindowVisible(keyboard_) ? SW_SHOW : SW_HIDE);
            return true;
        }
        case WM_SETCURSOR:
            if (!IsLink(reinterpret_cast<HWND>(wParam))) return false;
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            result = TRUE;
            return true;
        case WM_COMMAND: {
            const HWND control = reinterpret_cast<HWND>(lParam);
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
            if ((LOWORD(wParam) == kIntervalId || LOWORD(wParam) == kSpeedId) && HIWORD(wParam) == EN_KILLFOCUS) {
                NumberBox& box = LOWORD(wParam) == kIntervalId ? model.IntervalEdit : model.SpeedEdit;
                box.SetText(TextOf(control));
                SetText(control, std::to_string(box.Value));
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
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT swatch{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 14, item.rcItem.bottom - 2};
    GdiObject<HBRUSH> brush(CreateSolidBrush(ColourOf(static_cast<int32_t>(item.itemData))));
    FillRect(item.hDC, &swatch, brush.Get());
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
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
    for (const auto& [link, hint] : linkHints_)
        if (link == control)
            if (const std::optional<std::string> target = LinkTarget(hint))
                ShellExecuteW(nullptr, nullptr, Widen(*target).c_str(), nullptr, nullptr, SW_SHOW);
}

void DialogControls::PaintTitleFrame(HDC dc)
{
    GdiObject<HBRUSH> hatch(CreateHatchBrush(HS_VERTICAL, RGB(182, 200, 222)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT frame{30, 33, 30 + 396, 33 + 51};
    FillRect(dc, &frame, hatch.Get());
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkMode(dc, oldMode);
}

void DialogControls::SetCheck(HWND control, bool checked)
{
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool DialogControls::Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace imagesaver::win32
