// The program's command line on Linux:
//
//   imagesaver show [PATH/NAME.002 | FOLDER] [--window] [--drive X=FOLDER]... [--measure]
//       the saver's show full screen (or in a window of its own), ended as
//       its settings say; a folder with its subfolders and the defaults; with
//       neither, the default saver;
//   imagesaver [-root | -window-id ID | -window] [-settings PATH/NAME.002] [-drive X=FOLDER]...
//       the screen-saver daemon's form: -window-id (or $XSCREENSAVER_WINDOW)
//       draws into the daemon's window, -root into the root window; the
//       daemon owns input and locking there, so no input ends the show.
//       Without any of them the show has a window of its own.
//
// --drive reads a Windows drive's paths from a folder, as the diagnostic tool does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace imagesaver::sdl {

enum class ShowTarget : uint8_t { FullScreen, OwnWindow, ForeignWindow, RootWindow };

struct ShowCommand {
    ShowTarget Target = ShowTarget::FullScreen;
    std::string SettingsFile;  // as given; empty: the default saver
    uint64_t WindowId = 0;     // ForeignWindow
    std::vector<std::pair<char, std::string>> Drives;
    bool Measure = false;
    bool Help = false;
    std::string Error;  // not empty: the command line is wrong, and why

    // True where input may end the show (the window is the show's own).
    bool ExitRulesApply() const { return Target == ShowTarget::FullScreen || Target == ShowTarget::OwnWindow; }
};

// The arguments after the program name; `daemonWindow` is $XSCREENSAVER_WINDOW (nullptr when unset).
ShowCommand ParseShowCommand(const std::vector<std::string>& args, const char* daemonWindow);

// An X window id as written ("0x2a00007" or "44040199"); 0 for none or anything else.
uint64_t ParseWindowId(const std::string& text);

extern const char* const kShowUsage;

}  // namespace imagesaver::sdl
