/*
 * Checks names against Windows file-name rules and repairs them. WindowsNameProblem tests the
 * rules in a fixed order and returns a sentence for the first one broken. UsableWindowsName
 * applies the matching repairs. Both share IsForbidden and ReservedStem, so they agree on which
 * characters are forbidden and which device names are reserved.
 */
#include "windows_names.h"

#include <array>

#include "base/text.h"
#include "base/unicode.h"

namespace imagesaver::tool {

namespace {

constexpr std::string_view kForbidden = "<>:\"/\\|?*";
// The longest file name, in UTF-16 units.
constexpr size_t kLongestName = 255;

// Device names the system takes for itself, with any extension after them.
constexpr std::array<std::string_view, 22> kReservedNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

// Bytes below 32 are control characters; bytes of 128 and up pass, so multi-byte UTF-8 characters
// are allowed.
bool IsForbidden(char c) { return static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string_view::npos; }

// The device name `name` stands for ("NUL" for "nul.txt" and "NUL .scr"); empty when none.
std::string_view ReservedStem(std::string_view name)
{
    // The stem runs up to the first dot with trailing spaces trimmed and is compared without
    // regard to case: "nul.txt" gives NUL, while "COM10" matches nothing.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    for (std::string_view reserved : kReservedNames)
        if (EqualNoCase(stem, reserved)) return reserved;
    return {};
}

std::string CharacterText(char c)
{
    // Only reached for bytes 0-31, so the printed code lies in that range.
    if (static_cast<unsigned char>(c) < 32) return "a control character (code " + std::to_string(int(c)) + ")";
    return std::string("the character '") + c + "'";
}

}  // namespace

std::string WindowsNameProblem(std::string_view name, std::string_view extension)
{
    if (name.empty()) return "is empty";
    // UTF-8 validity is checked before the byte-by-byte scan, so an invalid name is reported as
    // such and not as a bad character.
    if (!IsValidUtf8(name)) return "is not valid UTF-8 text";
    for (char c : name)
        if (IsForbidden(c)) return "holds " + CharacterText(c) + ", which Windows does not allow in a file name";
    if (name.back() == '.' || name.back() == ' ')
        return std::string("ends with a ") + (name.back() == '.' ? "dot" : "space") +
               ", which Windows drops from a file name";
    if (const std::string_view reserved = ReservedStem(name); !reserved.empty())
        return "is the device name " + std::string(reserved) + ", which Windows reserves";
    // Length is counted in UTF-16 units, extension included: a 252-unit name with ".scr" makes
    // 256, over the 255 limit.
    if (Utf16Length(name) + Utf16Length(extension) > kLongestName)
        return "is too long: Windows takes at most " + std::to_string(kLongestName) + " characters for " +
               "a file name with its " + std::string(extension);
    return {};
}

std::string UsableWindowsName(std::string_view name)
{
    std::string usable;
    // The replacement works byte by byte, so multi-byte characters pass through intact.
    for (char c : name) usable += IsForbidden(c) ? '_' : c;
    while (!usable.empty() && (usable.back() == '.' || usable.back() == ' ')) usable.pop_back();
    // A name made only of dots and spaces, or an empty one, becomes "_".
    if (usable.empty()) return "_";
    // The leading "_" changes the stem, so "con.jpg" becomes "_con.jpg", which is no longer
    // reserved.
    if (!ReservedStem(usable).empty()) usable.insert(0, "_");
    return usable;
}

}  // namespace imagesaver::tool
