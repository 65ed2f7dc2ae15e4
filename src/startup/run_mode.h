// The run mode, decoded once from the command line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/window_handle.h"

namespace imagesaver {

enum RunModeValue : int32_t {
    kModeSettings = 1,        // no mode letter, or P / A without a window handle
    kModeSettingsC = 2,       // mode letter C
    kModeFullScreen = 3,      // any other mode letter
    kModePreview = 4,         // P with a window handle
    kModePasswordChange = 5,  // A with a window handle
};

struct RunModeValues {
    int32_t RunMode = kModeSettings;
    WindowHandle ParentWindow;        // the window of modes 4 and 5; none when absent or not a number
    WindowHandle PreviousForeground;  // mode 3: the foreground window at start
};

// Decodes the arguments after the program name. `foregroundWindow` is asked
// only in full-screen mode. A first argument of one character or none ("/"
// alone, or "") carries no mode letter and opens the settings dialog, as no
// argument does.
RunModeValues ParseCommandLine(const std::vector<std::string>& args,
                               const std::function<WindowHandle()>& foregroundWindow);

// Splits a Windows command line into its arguments, the program name first:
// blanks separate arguments, double quotes group blanks and are removed.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace imagesaver
