/*
 * Turns the command line into a run mode. SplitCommandLine breaks the raw line into arguments.
 * ParseCommandLine reads the mode letter from the second character of the first argument after the
 * program name, with an optional window handle in the argument after it.
 */
#include "startup/run_mode.h"

#include "base/text.h"

namespace imagesaver {

RunModeValues ParseCommandLine(const std::vector<std::string>& args,
                               const std::function<WindowHandle()>& foregroundWindow)
{
    RunModeValues values;
    if (args.empty() || args[0].size() < 2) return values;
    // Only the second character counts, and its case is ignored, so "/p" and "-P" both select P.
    const char letter = UpperAscii(args[0][1]);
    const bool hasHandle = args.size() >= 2;
    // A second argument that is not a number gives handle 0.
    const WindowHandle handle(hasHandle ? ParseInt32(args[1]).value_or(0) : 0);
    switch (letter) {
        case 'A':
        case 'P':
            // Without a handle, P and A leave the settings mode that RunModeValues starts with.
            if (hasHandle) {
                values.RunMode = letter == 'A' ? kModePasswordChange : kModePreview;
                values.ParentWindow = handle;
            }
            break;
        case 'C':
            values.RunMode = kModeSettingsC;
            break;
        default:
            values.RunMode = kModeFullScreen;
            values.PreviousForeground = foregroundWindow ? foregroundWindow() : WindowHandle();
            break;
    }
    return values;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> args;
    size_t i = 0;
    while (true) {
        while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
        if (i >= commandLine.size()) break;
        std::string arg;
        bool quoted = false;
        for (; i < commandLine.size(); ++i) {
            char c = commandLine[i];
            // A quote toggles grouping and is dropped: a"b c"d gives the single argument ab cd.
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && static_cast<unsigned char>(c) <= ' ')
                break;
            else
                arg += c;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

}  // namespace imagesaver
