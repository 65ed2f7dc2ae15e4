// The saver's entry point: decode the run mode, load the settings and media
// lists, then run the mode.
#include <windows.h>

#include "base/win32/win32_text.h"
#include "platform/win32/metafile_pictures.h"
#include "platform/win32/config_dialog.h"
#include "platform/win32/password_change.h"
#include "platform/win32/saver_forms.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_host.h"
#include "platform/win32/win32_window_handle.h"
#include "startup/load_settings.h"
#include "startup/process_records.h"
#include "startup/run_mode.h"

namespace imagesaver {

namespace {

void StartUp(const BackEnd& host)
{
    std::vector<std::string> args = SplitCommandLine(win32::Narrow(GetCommandLineW()));
    if (!args.empty()) args.erase(args.begin());
    RunModeValues& mode = ProcessRunMode();
    mode = ParseCommandLine(args, host.ForegroundWindow);
    StartupEnvironment env{host.ExecutablePath(), *host.Files, *host.InstallDir, host.ClockSeed(),
                           win32::kMetafileFolderPatterns};
    env.SettingsCodePage = &win32::SystemAnsiCodePage();
    env.DeferPictureFolders = true;
    env.UserSettingsFolder = host.SettingsFolder();
    env.UserPicturesFolder = host.PicturesFolder();
    LoadSaverSettings(env, ProcessLocations(), ProcessSettings());
}

void RunMode(const BackEnd& host)
{
    const RunModeValues& mode = ProcessRunMode();
    if (mode.RunMode == kModePasswordChange) {
        if (mode.ParentWindow) win32::ChangeSaverPassword(mode.ParentWindow);
        return;
    }
    if (mode.RunMode == kModeFullScreen) win32::RunFullscreenShow(host, ProcessSettings(), mode);
    if (mode.RunMode == kModePreview) win32::RunPreview(host, ProcessSettings(), mode);
    if (mode.RunMode == kModeSettings || mode.RunMode == kModeSettingsC)
        win32::RunSettingsDialog(host, ProcessSettings(), ProcessLocations());
}

void RestoreForeground()
{
    const RunModeValues& mode = ProcessRunMode();
    if (mode.RunMode == kModeFullScreen && mode.PreviousForeground)
        SetForegroundWindow(win32::ToHwnd(mode.PreviousForeground));
}

}  // namespace

}  // namespace imagesaver

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Libraries the system loads for us (PASSWORD.CPL, MPR.DLL, the drivers) come from the system
    // folder only; our own come from our folder (LoadLibraryFromKnownPlace).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    try {
        const imagesaver::BackEndEntry* const entries[] = {&imagesaver::win32::kWin32BackEnd};
        const imagesaver::BackEnd host = *imagesaver::ChooseBackEnd(entries);
        imagesaver::StartUp(host);
        imagesaver::RunMode(host);
        imagesaver::RestoreForeground();
    } catch (...) {
        // Start-up reports nothing; a saver that cannot start simply ends.
    }
    return 0;
}
