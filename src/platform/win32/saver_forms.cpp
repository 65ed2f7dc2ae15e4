#include "platform/win32/saver_forms.h"

#include "platform/win32/background_music.h"
#include "platform/win32/desk_windows.h"
#include "platform/win32/form_window.h"
#include "platform/win32/metafile_pictures.h"
#include "platform/win32/saver_system.h"
#include "platform/win32/win32_window_handle.h"
#include "slideshow/back_end.h"
#include "slideshow/preview_window.h"
#include "slideshow/show_captions.h"
#include "slideshow/show_library.h"
#include "startup/process_records.h"

namespace imagesaver::win32 {

namespace {

constexpr UINT kScreenSave = 0xF140;  // SC_SCREENSAVE
constexpr int kPreviewWidth = 517, kPreviewHeight = 392;

SaverInput InputOf(const MSG& message)
{
    switch (message.message) {
        case WM_KEYDOWN:
            return SaverInput::KeyDown;
        case WM_SYSKEYDOWN:
            return SaverInput::SysKeyDown;
        case WM_SYSCOMMAND:
            return (message.wParam & 0xFFF0) == kScreenSave ? SaverInput::ScreenSaveCommand : SaverInput::Other;
        case WM_MOUSEMOVE:
            return SaverInput::MouseMove;
        case WM_LBUTTONDOWN:
            return SaverInput::LeftButtonDown;
        case WM_RBUTTONDOWN:
            return SaverInput::RightButtonDown;
        default:
            return SaverInput::Other;
    }
}

// The full-screen show's back end on Windows, filled once: the message
// loop, the main thread's services, the password and the system's saver
// state, the music, and one topmost window per monitor.
class Win32Show final : public DeskLoop {
public:
    Win32Show(const BackEnd& host, const SaverSettings& settings, const RunModeValues& mode)
        : services_(host),
          system_(mode.ParentWindow),
          music_(host, settings, services_.timers),
          windows_(application_, services_),
          parts_{.Main = &services_.handOver,
                 .Clock = &services_.clock,
                 .Pump = &services_.pump,
                 .Timers = &services_.timers,
                 .Desk = &windows_,
                 .System = &system_,
                 .Music = &music_,
                 .Loop = this}
    {
    }

    const ShowBackEnd& Parts() const { return parts_; }

    // Every queued message goes to the desk's exit rules first, whichever
    // window it is for; WM_DISPLAYCHANGE comes as a posted note.
    void Attach(DeskShow* desk) override;
    // Until the primary window's close ends the message loop.
    void Run(const std::function<bool()>&) override { application_.Run(); }

private:
    Win32Application application_;
    Win32Services services_;
    Win32SaverSystem system_;
    Win32BackgroundMusic music_;
    Win32DeskWindows windows_;
    ShowBackEnd parts_;
};

void Win32Show::Attach(DeskShow* desk)
{
    if (!desk) {
        windows_.OnClose = nullptr;
        application_.OnMessage = nullptr;
        return;
    }
    windows_.OnClose = [desk] { desk->End(); };
    application_.OnMessage = [desk](const MSG& message) {
        if (message.message == Win32DeskWindows::kDisplayChanged) {
            desk->DisplayChanged();
            if (desk->WindowCount() > 0) desk->Window(0).Activate();
            return true;
        }
        return desk->HandleInput(InputOf(message));
    };
}

}  // namespace

namespace {

LibraryOptions ShowLibraryOptions(const BackEnd& host, bool recordPlays)
{
    return LibraryOptions{IndexPathFor(host.CacheFolder(), ProcessLocations().SettingsFile, PathStyle::Windows),
                          recordPlays};
}

}  // namespace

// One window per monitor, each with its own show (DeskShow).
void RunFullscreenShow(const BackEnd& host, const SaverSettings& settings, const RunModeValues& mode)
{
    Win32Show show(host, settings, mode);
    // Made after the show's timers, gone before them.
    const std::unique_ptr<PictureLibrary> library = OpenShowLibrary(
        settings, *host.Files, *show.Parts().Timers, kMetafileFolderPatterns, ShowLibraryOptions(host, true));
    const ShowCaptions captions(host, settings);
    RunDesk(show.Parts(), settings, ProcessRandom(), host.ClockSeed(), library.get(), captions.Sources());
}

void RunPreview(const BackEnd& host, const SaverSettings& settings, const RunModeValues& mode)
{
    Win32Application application;
    Win32Services services(host);
    const HWND parent = ToHwnd(mode.ParentWindow);  // none: a top-level window
    if (parent && !IsWindow(parent)) return;        // the host's preview box is already gone
    const DWORD style = WS_OVERLAPPEDWINDOW | (parent ? WS_CHILD : 0);
    FormWindow window(
        application, services,
        FormDesign{"PreviewForm", style, 0, parent, RECT{100, 100, 100 + kPreviewWidth, 100 + kPreviewHeight}});
    if (!window) return;
    if (parent) {
        RECT client{}, own{}, host{};
        GetClientRect(window.Hwnd(), &client);
        GetWindowRect(window.Hwnd(), &own);
        GetWindowRect(parent, &host);
        const PreviewPlacement p = PlacePreview(client.right, client.bottom, own.right - own.left, own.bottom - own.top,
                                                Rect{host.left, host.top, host.right, host.bottom});
        MoveWindow(window.Hwnd(), p.Left, p.Top, p.Width, p.Height, FALSE);
    }
    // The preview deals by the history but adds nothing to it.
    const std::unique_ptr<PictureLibrary> library = OpenShowLibrary(
        settings, *host.Files, services.timers, kMetafileFolderPatterns, ShowLibraryOptions(host, false));
    PreviewWindow form(window, settings, library.get());
    window.PaintedControl = [&form]() -> ShowControl* { return form.Running() ? &form.Running()->Show() : nullptr; };
    ShowWindow(window.Hwnd(), SW_SHOW);
    form.Open();
    application.Run();
}

}  // namespace imagesaver::win32
