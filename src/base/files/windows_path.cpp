#include "base/files/windows_path.h"

#include <vector>

#include "base/unicode.h"

namespace imagesaver {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveAbsolute(std::string_view path)
{
    const auto letter = static_cast<unsigned char>(path.size() >= 3 ? path[0] : 0);
    return ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && path[1] == ':' && IsSeparator(path[2]);
}

// "\\server\share...": two separators, then a name (not "\\?\" or "\\.\").
bool IsUnc(std::string_view path)
{
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
           !(path.size() > 3 && (path[2] == '?' || path[2] == '.') && IsSeparator(path[3]));
}

// `rest` split at separators, with empty and "." parts dropped and ".." taking
// the part before it away (never going above the first `fixed` parts).
std::vector<std::string_view> ResolvedParts(std::string_view rest, size_t fixed)
{
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.size() > fixed) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

std::string WindowsApiPath(std::string_view path)
{
    const bool drive = IsDriveAbsolute(path);
    if ((!drive && !IsUnc(path)) || Utf16Length(path) <= kPlainPathLimit) return std::string(path);
    // A drive path keeps its "C:"; a share path its server and share names.
    std::string out = drive ? R"(\\?\)" : R"(\\?\UNC)";
    const std::vector<std::string_view> parts = ResolvedParts(drive ? path : path.substr(2), drive ? 1 : 2);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 || !drive) out += '\\';
        out += parts[i];
    }
    if (parts.size() == 1 || IsSeparator(path.back())) out += '\\';
    return out;
}

}  // namespace imagesaver
