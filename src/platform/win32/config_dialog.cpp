/*
 * Shows the saver's settings as a borderless popup painted from prepared artwork, runs its own
 * message loop until the window is destroyed, and writes the edited settings on OK. The
 * constructor copies the artwork into a DIB section held by a memory DC. Run makes the window, the
 * controls and a pattern brush from that bitmap, fills the controls through the model, and loops.
 * Dispatch hands each message to the controls first, then paints, drags the window by any mouse
 * button, and handles OK and Cancel. The caller's settings change only after a write succeeds.
 */
#include "platform/win32/config_dialog.h"

#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "dialog/artwork.h"
#include "dialog/settings_dialog_model.h"
#include "base/win32/win32_text.h"
#include "platform/win32/dialog_controls.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/window_class.h"
#include "platform/win32/win32_application.h"
#include "base/files/paths.h"
#include "settings/settings_io.h"

namespace imagesaver::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"ImageSaverSettings";
constexpr wchar_t kDialogTitle[] = L"Image Saver Setting";

// The readme as UTF-8: a file that is not UTF-8 is read in the ANSI code page.
std::optional<std::string> ReadText(const FileSystem& files, const std::string& path)
{
    // A missing or unreadable readme gives nullopt, which goes on to the model as it is.
    if (!files.FileExists(path)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
    if (!bytes) return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    // Text that is not valid UTF-8 is decoded from the system ANSI code page.
    return IsValidUtf8(text) ? text : SystemAnsiCodePage().Decode(text);
}

class ConfigDialog {
public:
    ConfigDialog(const BackEnd& host, SaverSettings& settings, const SaverLocations& locations)
        : host_(host),
          settings_(settings),
          locations_(locations),
          background_(memory_.Get(), kDialogWidth, kDialogHeight)
    {
        const Bitmap24 artwork = DialogArtwork();
        // Without the DIB section the artwork is not copied, and Run makes no background brush.
        if (!background_) return;
        // Each row is copied at the artwork's stride on both sides, which relies on the section
        // having the same row layout and at least kDialogHeight rows.
        for (int32_t y = 0; y < kDialogHeight; ++y)
            std::memcpy(background_.Bits() + static_cast<size_t>(y) * artwork.Stride(), artwork.Row(y),
                        artwork.Stride());
        DialogControls::PaintTitleFrame(memory_.Get());
        // Flushes batched GDI drawing, so the frame is in the bits before they serve as the brush
        // and the paint source.
        GdiFlush();
    }

    void Run();

private:
    // Lets the forwarding window procedure reach the private Dispatch.
    friend struct ObjectWindowProc<ConfigDialog>;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    IniFile SettingsFile() const { return IniFile(locations_.SettingsFile, &SystemAnsiCodePage()); }
    void Fill();
    void ReadControls();
    void BtnOkClick();
    void Paint();
    void StartDrag(LPARAM lParam);
    void Drag(LPARAM lParam);

    const BackEnd& host_;
    SaverSettings& settings_;
    const SaverLocations& locations_;
    // The artwork with the title block's frame, selected into its own DC.
    MemoryDc memory_;
    DibSection background_;
    GdiObject<HBRUSH> backgroundBrush_;
    SettingsDialogModel model_;
    HWND window_ = nullptr;
    std::unique_ptr<DialogControls> controls_;
    bool dragging_ = false;
    POINT dragFrom_{};
};

void ConfigDialog::Run()
{
    RegisterWindowClass(kWindowClass, &ObjectWindowProc<ConfigDialog>::Forward, GetSysColorBrush(COLOR_BTNFACE), true);
    // Centred on the primary screen: a 1920-pixel-wide screen and a 600-pixel dialog give x = 660.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kDialogWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kDialogHeight) / 2;
    // Supplies the owner window and the message loop that Run ends in.
    Win32Application application;
    window_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, kDialogTitle, WS_POPUP | WS_CLIPCHILDREN, x, y, kDialogWidth,
                        kDialogHeight, application.Window(), nullptr, GetModuleHandleW(nullptr), this);
    // When creation fails, nothing is shown and no loop runs.
    if (!window_) return;
    controls_ = std::make_unique<DialogControls>(window_);
    if (background_) {
        // The brush takes whatever bitmap is selected into the memory DC, which is the artwork, so
        // the controls paint over the same picture.
        backgroundBrush_.Reset(CreatePatternBrush(static_cast<HBITMAP>(GetCurrentObject(memory_.Get(), OBJ_BITMAP))));
        controls_->SetBackgroundBrush(backgroundBrush_.Get());
    }
    Fill();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    // IsDialogMessageW sees each message first for keyboard navigation; it takes a non-const MSG,
    // hence the copy.
    application.OnMessage = [this](const MSG& message) {
        MSG copy = message;
        return window_ && IsDialogMessageW(window_, &copy);
    };
    application.Run();
}

void ConfigDialog::Fill()
{
    // A saver with no settings file yet shows the user's pictures: the list
    // starts with them, so OK keeps what the show shows.
    std::vector<MediaEntry> pictures = ReadMediaEntries(SettingsFile().Snapshot(), "Pictures");
    // Only while no settings file exists are the current picture folders appended, each with its
    // flag set to true.
    if (!host_.Files->FileExists(locations_.SettingsFile))
        for (const std::string& entry : settings_.PictureList) pictures.push_back({entry, true});
    model_.Fill(settings_, ReadText(*host_.Files, locations_.InstallDir + "readme.txt"), pictures);
    controls_->Show(model_);
}

void ConfigDialog::ReadControls() { controls_->Read(model_); }

void ConfigDialog::BtnOkClick()
{
    ReadControls();
    // Works on a copy, so a failed write leaves the caller's settings as they were.
    SaverSettings edited = settings_;
    model_.ApplyTo(edited);
    try {
        // The user's settings folder (%APPDATA%\ImageSaver\) is made when first written to.
        CreateDirectoryW(WideFilePath(std::string(FolderPart(locations_.SettingsFile, PathStyle::Windows))).c_str(),
                         nullptr);
        WriteSettings(edited, SettingsFile(), *host_.Store, &model_.Pictures);
    } catch (const std::exception& e) {
        MessageBoxW(window_, Widen(e.what()).c_str(), kDialogTitle, MB_OK | MB_ICONERROR);
        return;
    }
    settings_ = edited;
    DestroyWindow(window_);
}

void ConfigDialog::Paint()
{
    const WindowPaint paint(window_);
    const RECT& area = paint.Area();
    // Copies only the invalid rectangle, at the same coordinates, since the memory bitmap is the
    // size of the client area.
    BitBlt(paint.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, memory_.Get(), area.left,
           area.top, SRCCOPY);
}

void ConfigDialog::StartDrag(LPARAM lParam)
{
    dragging_ = true;
    // Going through short keeps negative coordinates, which LOWORD alone would turn into large
    // positive ones while the mouse is captured.
    dragFrom_ = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    SetCapture(window_);
}

void ConfigDialog::Drag(LPARAM lParam)
{
    if (!dragging_) return;
    RECT r;
    GetWindowRect(window_, &r);
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // Shifts the window by the cursor's offset from the grab point: from (10,10) to (15,12) moves
    // it 5 right and 2 down, which brings the grab point back under the cursor.
    SetWindowPos(window_, nullptr, r.left + x - dragFrom_.x, r.top + y - dragFrom_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ConfigDialog::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded on every message, so window_ is set from the first message Dispatch receives.
    window_ = window;
    LRESULT result = 0;
    // Messages the controls handle return the result they set and go no further.
    if (controls_ && controls_->Handle(message, wParam, lParam, model_, result)) return result;
    switch (message) {
        case WM_MEASUREITEM:
            // Every owner-drawn item is 15 pixels high.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 15;
            return TRUE;
        case WM_ERASEBKGND:
            // Nothing is erased, because WM_PAINT covers the whole invalid area with the artwork.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_LBUTTONDOWN:
        // A press of any button on the dialog itself, not on a control, starts a drag.
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            StartDrag(lParam);
            return 0;
        case WM_MOUSEMOVE:
            Drag(lParam);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            dragging_ = false;
            // Capture is released whichever button comes up.
            ReleaseCapture();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                BtnOkClick();
                return 0;
            }
            // Cancel reads no controls, so the settings stay untouched.
            if (LOWORD(wParam) == DialogControls::kCancelId) {
                DestroyWindow(window_);
                return 0;
            }
            break;
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            MainWindowDestroyed(window_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace

void RunSettingsDialog(const BackEnd& host, SaverSettings& settings, const SaverLocations& locations)
{
    // A temporary: Run returns once its loop ends, and settings then holds the edited values only
    // after a successful OK.
    ConfigDialog(host, settings, locations).Run();
}

}  // namespace imagesaver::win32
