// Everything one platform gives the core, in one struct that the platform's
// folder fills in one place. Adding a platform is one folder that fills it.
//
//   BackEnd      the host: files, the settings file's store, where the
//                installation is recorded, caption text, the platform's own
//                picture formats, libraries loaded at run time, and the
//                process's facts (executable, full paths, foreground window,
//                a clock seed). Filled once per process, before start-up.
//   ShowBackEnd  what a running show needs besides: the main thread's
//                hand-over, clock, message pump and timers, the windows over
//                the monitors, the screen-saver state, the music and the
//                event loop. Filled by the platform's show when one runs.
//
// Each platform names itself in a BackEndEntry: its name, whether it can run
// here, and the function that fills a BackEnd. A program lists the entries it
// links and takes the first that is available (ChooseBackEnd).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/files/file_store.h"
#include "base/files/file_system.h"
#include "base/hand_over.h"
#include "base/loaded_library.h"
#include "base/random.h"
#include "base/timer.h"
#include "base/window_handle.h"
#include "metadata/picture_metadata.h"
#include "settings/locations.h"
#include "settings/saver_settings.h"
#include "show/show_host.h"
#include "slideshow/desk_show.h"
#include "slideshow/saver_window.h"

namespace imagesaver {

struct BackEnd {
    const char* Name = "";
    const FileSystem* Files = nullptr;
    const FileStore* Store = nullptr;
    const InstallDirSource* InstallDir = nullptr;
    TextRenderer* Text = nullptr;          // none: captions measure and draw nothing
    PlatformPictures* Pictures = nullptr;  // none: only the core's formats
    LibraryLoader* Libraries = nullptr;
    std::string (*ExecutablePath)() = nullptr;
    // A path made absolute against the current folder.
    std::string (*FullPath)(const std::string& path) = nullptr;
    // The foreground window; none where there is none (or no window system).
    WindowHandle (*ForegroundWindow)() = nullptr;
    // A seed for the process-wide generator, from the clock.
    uint32_t (*ClockSeed)() = nullptr;
    // The user's folders, each with a trailing separator (empty: none): the
    // picture indexes' (IMAGESAVER_CACHE when set, else the user's cache),
    // the user's pictures, and where a saver without a settings file of its
    // own keeps its settings.
    std::string (*CacheFolder)() = nullptr;
    std::string (*PicturesFolder)() = nullptr;
    std::string (*SettingsFolder)() = nullptr;
    // A date as the user's locale writes it in full ("14 March 2023"); none:
    // the plain English form.
    std::string (*LongDate)(const TakenTime& time) = nullptr;
};

struct BackEndEntry {
    const char* Name;
    // True when the platform can run here (a display to open, a library to load).
    bool (*Available)();
    // Fills every member of `backEnd`; what it points at lives as long as the process.
    void (*Fill)(BackEnd& backEnd);
};

// The first available entry's back end, filled; none when none is available.
std::optional<BackEnd> ChooseBackEnd(std::span<const BackEndEntry* const> entries);

// The back end's event loop under a desk's show.
class DeskLoop {
public:
    virtual ~DeskLoop() = default;
    // From now on every input on the desk's windows goes to the desk's
    // HandleInput, a change of the monitors to DisplayChanged and a window's
    // close to End; nullptr: nowhere.
    virtual void Attach(DeskShow* desk) = 0;
    // Dispatches the main thread's events until `done` answers true (or the
    // platform's loop itself ends).
    virtual void Run(const std::function<bool()>& done) = 0;
};

struct ShowBackEnd {
    MainThreadHandOver* Main = nullptr;
    ThreadClock* Clock = nullptr;
    MessagePump* Pump = nullptr;
    TimerService* Timers = nullptr;
    DeskWindows* Desk = nullptr;
    SaverSystem* System = nullptr;
    BackgroundMusic* Music = nullptr;
    DeskLoop* Loop = nullptr;
};

// The full-screen show over the back end's desk until it closes: the desk's
// windows and shows opened, the loop attached and run, the loop let go.
// False when no window could be opened.
// With a library, the shows deal from its catalog by its history; captions
// made from templates draw on `captions` (none: no place names).
bool RunDesk(const ShowBackEnd& show, const SaverSettings& settings, RandomGenerator& random, uint32_t clockSeed,
             PictureLibrary* library = nullptr, const CaptionSources* captions = nullptr);

}  // namespace imagesaver
