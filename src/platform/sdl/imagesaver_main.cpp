// The Linux program: a saver's show from its settings file, full screen, in a
// window of its own, or in the screen-saver daemon's window (show_command.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/drive_map.h"
#include "platform/sdl/show_command.h"
#include "platform/sdl/show_run.h"
#include "platform/sdl/x11_root_window.h"
#include "slideshow/show_library.h"
#include "startup/load_settings.h"
#include "startup/process_records.h"

namespace imagesaver::sdl {

namespace {

// Where the show goes; false (and `why`) when that window cannot be had.
bool DesignFor(const ShowCommand& command, WindowDesign& design, std::string& why)
{
    switch (command.Target) {
        case ShowTarget::FullScreen:
            design.Kind = WindowKind::FullScreen;
            return true;
        case ShowTarget::OwnWindow:
            design.Kind = WindowKind::Windowed;
            return true;
        case ShowTarget::ForeignWindow:
            design.Kind = WindowKind::Foreign;
            design.ForeignWindow = command.WindowId;
            return true;
        case ShowTarget::RootWindow:
            design.Kind = WindowKind::Foreign;
            design.ForeignWindow = X11RootWindow();
            why = "-root wants an X display";
            return design.ForeignWindow != 0;
    }
    return false;
}

// What the show shows: the settings file named, a folder named, or the
// default saver (~/.config/imagesaver/default.002, else the Pictures folder).
void LoadSettings(const BackEnd& host, const FileSystem& files, const std::string& named)
{
    StartupEnvironment env{host.ExecutablePath(), files, *host.InstallDir, host.ClockSeed()};
    env.DeferPictureFolders = true;
    const std::string defaultSaver = host.SettingsFolder() + "default.002";
    if (!named.empty() && files.FolderExists(named)) {
        env.FolderOnly = named;
    } else if (!named.empty()) {
        if (!files.FileExists(named))
            std::fprintf(stderr, "imagesaver: no settings file %s; nothing to show\n", named.c_str());
        env.SettingsFile = named;
    } else if (files.FileExists(defaultSaver)) {
        env.SettingsFile = defaultSaver;
    } else {
        env.FolderOnly = host.PicturesFolder();
    }
    try {
        LoadSaverSettings(env, ProcessLocations(), ProcessSettings());
    } catch (...) {
        // What could not be read keeps its default; the show goes on.
    }
}

int Run(const std::vector<std::string>& args)
{
    const ShowCommand command = ParseShowCommand(args, std::getenv("XSCREENSAVER_WINDOW"));
    if (command.Help) {
        std::fputs(kShowUsage, stdout);
        return 0;
    }
    if (!command.Error.empty()) {
        std::fprintf(stderr, "imagesaver: %s\n%s", command.Error.c_str(), kShowUsage);
        return 2;
    }
    const BackEndEntry* const entries[] = {&kSdlBackEnd};
    const BackEnd host = *ChooseBackEnd(entries);
    DriveMappedFileSystem files(*host.Files);
    for (const auto& [letter, folder] : command.Drives) files.MapDrive(letter, folder);
    WindowDesign design;
    std::string why;
    if (!DesignFor(command, design, why)) {
        std::fprintf(stderr, "imagesaver: %s\n", why.c_str());
        return 1;
    }
    LoadSettings(host, files, command.SettingsFile.empty() ? std::string() : host.FullPath(command.SettingsFile));
    FrameMeter meter;
    const ShowRun run{ProcessSettings(),
                      files,
                      design,
                      command.ExitRulesApply(),
                      command.Measure ? &meter : nullptr,
                      IndexPathFor(host.CacheFolder(), ProcessLocations().SettingsFile, files.Style())};
    // Full screen covers every display; the other windows are a desk of one window each.
    const int status = RunShow(host, run);
    if (command.Measure) std::fputs(meter.Report().c_str(), stderr);
    return status;
}

}  // namespace

}  // namespace imagesaver::sdl

int main(int argc, char** argv)
{
    try {
        return imagesaver::sdl::Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagesaver: %s\n", e.what());
        return 1;
    }
}
