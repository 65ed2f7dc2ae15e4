/*
 * Parses the new command's arguments into NewSaverOptions, whose Record holds the settings the
 * saver folder will carry. Each argument is either NAME, given once, or an option looked up in one
 * of two tables. Value options pass the next argument to a Setter, which checks it and either
 * stores it or fills the error. Flag options switch on a field of the options or of the record.
 * --pictures and --music take every following argument up to the next option, and ParseStyleList
 * turns the --styles text into a TransitionSet of standard styles.
 */
#include "new_options.h"

#include <array>
#include <functional>

#include "base/text.h"
#include "base/unicode.h"
#include "settings/ini_file.h"
#include "transitions/style_count.h"

namespace imagesaver::tool {

const char* const kNewUsage =
    "  imagesaver-tool new NAME -o DIR --pictures PATH... [--music PATH...]\n"
    "                      [--title T] [--author A] [--website URL] [--email E]\n"
    "                      [--interval S] [--speed 1..5] [--shuffle] [--stretch]\n"
    "                      [--caption name|none] [--closing-text T] [--styles LIST]\n"
    "                      [--link] [--encrypt] [--force] [--check] [--saver PATH]\n"
    "      a ready saver folder DIR/NAME: NAME.scr, mpegdll.dll, places.bin, NAME.002, and copies of the\n"
    "      pictures and music in Pictures/ and Music/, named relative to the folder so it works\n"
    "      wherever it is copied (also on Linux: imagesaver show DIR/NAME/NAME.002). A folder\n"
    "      gives its pictures in the order the show takes them; the show keeps that order unless\n"
    "      --shuffle. --link names the originals instead of copying; --encrypt stores the pictures\n"
    "      encrypted; --check decodes each picture first; --force replaces an existing DIR/NAME;\n"
    "      --styles lists the transitions (\"1-118,123-127\"); --saver names ImageSaver.scr\n"
    "      (default: beside the tool, then the build's dist/win64; without one the folder is\n"
    "      for Linux only).\n";

namespace {

using Setter = std::function<bool(NewSaverOptions&, const std::string&, std::string&)>;

// Its Setter returns false, with the error filled, when the value is refused.
struct ValueOption {
    std::string_view Name;
    Setter Set;
};

struct FlagOption {
    std::string_view Name;
    // One of the two: the command's own flag, or a setting of the record.
    bool NewSaverOptions::*Flag;
    bool SaverSettings::*Setting;
};

// A value the settings file holds as it is: one line, at most kIniValueLimit characters.
Setter Text(std::string SaverSettings::*field, std::string_view option)
{
    // The lambda copies field and option, so the string_view must point at storage that outlives
    // it; every caller passes a string literal.
    return [=](NewSaverOptions& o, const std::string& v, std::string& error) {
        // A value is refused when it holds a CR or LF, or when its UTF-16 length exceeds
        // kIniValueLimit, so a character outside the Basic Multilingual Plane counts as two.
        if (v.find_first_of("\r\n") != std::string::npos)
            error = std::string(option) + " takes one line" +
                    (field == &SaverSettings::nagText ? " (\"$$\" breaks the closing text's lines)" : "");
        else if (Utf16Length(v) > kIniValueLimit)
            error = std::string(option) + " takes at most " + std::to_string(kIniValueLimit) + " characters";
        else
            o.Record.*field = v;
        return error.empty();
    };
}

Setter Number(int32_t SaverSettings::*field, int32_t low, int32_t high, std::string_view option)
{
    // Bounds are inclusive: --speed 5 is taken, while 6 and 0 are refused, as is any text
    // ParseInt32 rejects.
    return [=](NewSaverOptions& o, const std::string& v, std::string& error) {
        const std::optional<int32_t> n = ParseInt32(v);
        if (!n || *n < low || *n > high) {
            error = std::string(option) + " wants a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not \"" + v + "\"";
            return false;
        }
        o.Record.*field = *n;
        return true;
    };
}

bool SetCaption(NewSaverOptions& o, const std::string& v, std::string& error)
{
    if (v != "name" && v != "none") {
        error = "--caption wants name or none, not \"" + v + "\"";
        return false;
    }
    // The picture's name at the foot of the screen, or no caption.
    o.Record.Position = v == "name" ? 3 : 0;
    // IncludeFilename follows the same choice as Position, so name gives 3 and true, and none
    // gives 0 and false.
    o.Record.IncludeFilename = v == "name";
    return true;
}

bool SetStyles(NewSaverOptions& o, const std::string& v, std::string& error)
{
    std::optional<TransitionSet> styles = ParseStyleList(v, error);
    // On failure, ParseStyleList has already filled the error and the record keeps its styles.
    if (styles) o.Record.TransitionSet = *styles;
    return styles.has_value();
}

// TakeOption matches these by exact name, so their order does not matter. -o and --saver accept
// any text, even empty; an empty -o is then reported as missing by ParseNewOptions.
const std::array<ValueOption, 11> kValueOptions = {{
    {"-o", [](NewSaverOptions& o, const std::string& v, std::string&) { return (o.OutDir = v), true; }},
    {"--saver", [](NewSaverOptions& o, const std::string& v, std::string&) { return (o.SaverPath = v), true; }},
    {"--title", Text(&SaverSettings::ScrName, "--title")},
    {"--author", Text(&SaverSettings::Author, "--author")},
    {"--website", Text(&SaverSettings::Website, "--website")},
    {"--email", Text(&SaverSettings::ScrEmail, "--email")},
    {"--closing-text", Text(&SaverSettings::nagText, "--closing-text")},
    {"--interval", Number(&SaverSettings::ImageInterval, 1, 86400, "--interval")},
    {"--speed", Number(&SaverSettings::EffectSpeed, 1, 5, "--speed")},
    {"--caption", SetCaption},
    {"--styles", SetStyles},
}};

const std::array<FlagOption, 6> kFlagOptions = {{
    {"--shuffle", nullptr, &SaverSettings::RandomImage},
    {"--stretch", nullptr, &SaverSettings::StretchImage},
    {"--encrypt", nullptr, &SaverSettings::ImageEncrypt},
    {"--link", &NewSaverOptions::Link, nullptr},
    {"--force", &NewSaverOptions::Force, nullptr},
    {"--check", &NewSaverOptions::Check, nullptr},
}};

// A lone "-" counts as a value rather than an option, so it can serve as NAME or as a path.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// Takes the values after a list option up to the next option.
size_t TakeList(const std::vector<std::string>& args, size_t i, std::vector<std::string>& into)
{
    while (i + 1 < args.size() && !IsOption(args[i + 1])) into.push_back(args[++i]);
    return i;
}

// One option at args[i]; returns the index of its last argument, or nullopt with `error` set.
std::optional<size_t> TakeOption(const std::vector<std::string>& args, size_t i, NewSaverOptions& o, std::string& error)
{
    const std::string& name = args[i];
    if (name == "--pictures" || name == "--music") {
        // --pictures and --music may repeat; each use adds to the same list.
        std::vector<std::string>& list = name == "--pictures" ? o.Pictures : o.Music;
        const size_t last = TakeList(args, i, list);
        if (last == i) error = name + " wants one or more paths";
        return last == i ? std::nullopt : std::optional(last);
    }
    // Flags are looked up before value options; no name appears in both tables.
    for (const FlagOption& flag : kFlagOptions) {
        if (name != flag.Name) continue;
        if (flag.Flag) o.*flag.Flag = true;
        if (flag.Setting) o.Record.*flag.Setting = true;
        return i;
    }
    for (const ValueOption& option : kValueOptions) {
        if (name != option.Name) continue;
        if (i + 1 >= args.size()) {
            error = name + " wants a value";
            return std::nullopt;
        }
        // A value that itself looks like an option, as in --title --shuffle, is still taken as the
        // value.
        if (!option.Set(o, args[i + 1], error)) return std::nullopt;
        return i + 1;
    }
    error = "unknown option " + name;
    return std::nullopt;
}

}  // namespace

std::optional<TransitionSet> ParseStyleList(const std::string& list, std::string& error)
{
    // Splits the list on commas. Each part is one number or FIRST-LAST, and every style it covers
    // must be in the standard set.
    const TransitionSet possible = TransitionSet::Standard();
    TransitionSet styles;
    size_t pos = 0;
    // Because pos may equal the size, the loop runs once more after a trailing comma, for the
    // empty part that follows it.
    while (pos <= list.size()) {
        const size_t comma = std::min(list.find(',', pos), list.size());
        const std::string part = list.substr(pos, comma - pos);
        // The dash is searched from the second character, so a leading minus stays with the first
        // number.
        const size_t dash = part.find('-', 1);
        const std::optional<int32_t> first = ParseInt32(part.substr(0, dash));
        const std::optional<int32_t> last = dash == std::string::npos ? first : ParseInt32(part.substr(dash + 1));
        // 120-118 is refused because first is greater than last; a lone 5 gives first equal to
        // last.
        if (!first || !last || *first > *last) {
            error = "--styles: \"" + part + "\" is neither a style nor a range of styles (as in 1-118,123-127)";
            return std::nullopt;
        }
        // A range that crosses any style outside the standard set is refused whole: by the
        // message's own text, 1-125 fails at 119.
        for (int32_t style = *first; style <= *last; ++style) {
            if (!possible.Contains(style)) {
                error = "--styles: " + std::to_string(style) + " is no style a saver can switch on (1-" +
                        std::to_string(kLastStyle) + ", not 119-122)";
                return std::nullopt;
            }
            // Duplicates across parts, as in 3,1-5, are not refused here.
            styles.Add(style);
        }
        pos = comma + 1;
    }
    return styles;
}

std::optional<NewSaverOptions> ParseNewOptions(const std::vector<std::string>& args, std::string& error)
{
    NewSaverOptions o;
    // Pictures are shown in order unless --shuffle turns RandomImage back on.
    o.Record.RandomImage = false;
    bool titled = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Any argument that is not an option is NAME, wherever it sits; a second one is refused.
        if (!IsOption(args[i])) {
            if (!o.Name.empty()) {
                error = "one NAME only, not also \"" + args[i] + "\"";
                return std::nullopt;
            }
            o.Name = args[i];
            continue;
        }
        // Records whether --title was given at all, so an explicit title, even --title "", is not
        // replaced by NAME.
        titled = titled || args[i] == "--title";
        const std::optional<size_t> last = TakeOption(args, i, o, error);
        if (!last) return std::nullopt;
        i = *last;
    }
    // Missing pieces are checked in the order NAME, -o, --pictures, and only the first one missing
    // is reported.
    if (o.Name.empty())
        error = "new wants a NAME";
    else if (o.OutDir.empty())
        error = "new wants -o DIR, the folder to make the saver in";
    else if (o.Pictures.empty())
        error = "new wants --pictures PATH...";
    if (!error.empty()) return std::nullopt;
    // Without --title, the saver's shown name defaults to NAME.
    if (!titled) o.Record.ScrName = o.Name;
    return o;
}

}  // namespace imagesaver::tool
