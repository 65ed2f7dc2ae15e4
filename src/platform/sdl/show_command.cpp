/*
 * Turns the program's arguments into a ShowCommand. A leading help flag asks for help, a leading
 * "show" takes the long-option form, and anything else is read as the screen-saver daemon's form.
 * Each parser fills one command and, at the first wrong argument, returns a command that carries
 * only the error, so options read before it are dropped. The daemon form settles its target after
 * the loop, from -window-id, then $XSCREENSAVER_WINDOW, then -root.
 */
#include "platform/sdl/show_command.h"

#include <cerrno>
#include <cstdlib>

namespace imagesaver::sdl {

namespace {

constexpr uint64_t kLargestWindowId = 0xFFFFFFFF;  // X ids are 29 bits; anything above 32 is no id

// "X=FOLDER" as a drive letter and its folder; false when it is not one.
bool ParseDrive(const std::string& text, std::pair<char, std::string>& drive)
{
    // Needs a letter, '=' and at least one character of folder: "D=" (size 2) is refused, and
    // "D=/mnt" gives {'D', "/mnt"}.
    if (text.size() < 3 || text[1] != '=') return false;
    const char letter = text[0];
    // Only ASCII letters pass, and the letter keeps the case it was given in.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    drive = {letter, text.substr(2)};
    return true;
}

// Reads the value of option `args[i]` into `value`; false when there is none.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value)
{
    // At the last argument there is no value; otherwise i moves onto the value, so the caller's
    // loop steps past it next.
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

ShowCommand Wrong(std::string why)
{
    // Every other field keeps its default, so only Error tells this command apart.
    ShowCommand command;
    command.Error = std::move(why);
    return command;
}

ShowCommand ParseShow(const std::vector<std::string>& args)
{
    ShowCommand command;
    // Starts at 1, past the "show" word itself.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--window") {
            command.Target = ShowTarget::OwnWindow;
        } else if (args[i] == "--measure") {
            command.Measure = true;
        } else if (args[i] == "--drive") {
            std::pair<char, std::string> drive;
            if (!TakeValue(args, i, value) || !ParseDrive(value, drive)) return Wrong("--drive wants X=FOLDER");
            command.Drives.push_back(drive);
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Wrong("unknown option " + args[i]);
        } else if (command.SettingsFile.empty()) {
            command.SettingsFile = args[i];
        } else {
            return Wrong("one settings file only");
        }
    }
    return command;
}

ShowCommand ParseDaemonForm(const std::vector<std::string>& args, const char* daemonWindow)
{
    ShowCommand command;
    // Starts as a window of its own, the target kept when none of -window-id, the daemon's window
    // or -root applies.
    command.Target = ShowTarget::OwnWindow;
    bool root = false, own = false, idGiven = false;
    // Starts at 0: the daemon form has no leading command word.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "-root") {
            root = true;
        } else if (args[i] == "-window") {
            own = true;
        } else if (args[i] == "-window-id") {
            // A value ParseWindowId refuses comes back as 0, which fails this test just like a
            // missing value.
            if (!TakeValue(args, i, value) || !(command.WindowId = ParseWindowId(value)))
                return Wrong("-window-id wants a window id");
            idGiven = true;
        } else if (args[i] == "-settings") {
            if (!TakeValue(args, i, value) || value.empty()) return Wrong("-settings wants a settings file");
            command.SettingsFile = value;
        } else if (args[i] == "-drive") {
            std::pair<char, std::string> drive;
            if (!TakeValue(args, i, value) || !ParseDrive(value, drive)) return Wrong("-drive wants X=FOLDER");
            command.Drives.push_back(drive);
        } else if (args[i] == "-measure") {
            command.Measure = true;
        } else {
            return Wrong("unknown option " + args[i]);
        }
    }
    // The order decides. For example, -window -root with the variable set: no id was given,
    // -window rules out the variable, so the target is RootWindow. -root alone with the variable
    // set draws into the daemon's window.
    if (idGiven) {
        command.Target = ShowTarget::ForeignWindow;
    } else if (daemonWindow && *daemonWindow && !own) {
        // A variable that is set but holds no id is an error, not a fall-back to another target.
        if (!(command.WindowId = ParseWindowId(daemonWindow))) return Wrong("XSCREENSAVER_WINDOW is no window id");
        command.Target = ShowTarget::ForeignWindow;
    } else if (root) {
        command.Target = ShowTarget::RootWindow;
    }
    return command;
}

}  // namespace

const char* const kShowUsage =
    "usage:\n"
    "  imagesaver show [PATH/NAME.002 | FOLDER] [--window] [--drive X=FOLDER]... [--measure]\n"
    "      runs the saver full screen (--window: in a window); a key, a click or the mouse\n"
    "      ends it as its settings say. A FOLDER is shown with its subfolders and the\n"
    "      default settings; with neither, the default saver (see below) is shown.\n"
    "      --drive reads Windows drive X's paths from FOLDER.\n"
    "      --measure reports the transitions' frame periods and CPU time at the end.\n"
    "  imagesaver [-root | -window-id ID | -window] [-settings PATH/NAME.002] [-drive X=FOLDER]...\n"
    "      the screen-saver daemon's form: draws into the window $XSCREENSAVER_WINDOW or\n"
    "      -window-id names, or into the root window; the default saver is\n"
    "      ~/.config/imagesaver/default.002, or without it the Pictures folder.\n"
    "The picture index and play history are kept in $IMAGESAVER_CACHE, else\n"
    "$XDG_CACHE_HOME/imagesaver (~/.cache/imagesaver); deleting it forgets them.\n";

uint64_t ParseWindowId(const std::string& text)
{
    // Signs and a leading space are refused before strtoull, which would skip the space and accept
    // a sign, a minus wrapping to a large value.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return 0;
    errno = 0;
    char* end = nullptr;
    // Base 0 reads "0x..." as hex and plain digits as decimal, while a leading 0 makes the rest
    // octal.
    const unsigned long long id = std::strtoull(text.c_str(), &end, 0);
    // Trailing text, overflow (errno set) or a value above kLargestWindowId give 0, and so does
    // "0" itself, so 0 is never an id.
    if (errno != 0 || *end != '\0' || id > kLargestWindowId) return 0;
    return id;
}

ShowCommand ParseShowCommand(const std::vector<std::string>& args, const char* daemonWindow)
{
    // Help is seen only as the first argument; anywhere later, these flags are unknown options.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "-help")) {
        ShowCommand help;
        help.Help = true;
        return help;
    }
    // Anything else, no arguments included, is the daemon form, which without $XSCREENSAVER_WINDOW
    // gives a window of its own.
    if (!args.empty() && args[0] == "show") return ParseShow(args);
    return ParseDaemonForm(args, daemonWindow);
}

}  // namespace imagesaver::sdl
