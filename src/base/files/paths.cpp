/*
 * Pure string helpers for paths. They split a path at its last separator, or at the last colon for
 * Windows style, to find the name and the folder. They also find extensions, test whether a path
 * is relative, and match wildcards.
 */
#include "base/files/paths.h"

#include "base/text.h"

namespace imagesaver {

// A backslash separates in both styles; "/" separates only in Posix style.
bool IsFolderSeparator(char c, PathStyle style) { return c == '\\' || (style == PathStyle::Posix && c == '/'); }

char FolderSeparator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

bool EndsWithSeparator(std::string_view path, PathStyle style)
{
    return !path.empty() && IsFolderSeparator(path.back(), style);
}

std::string WithTrailingSeparator(std::string folder, PathStyle style)
{
    if (!EndsWithSeparator(folder, style)) folder += FolderSeparator(style);
    return folder;
}

namespace {

// Scans back from the end and returns the index just after the last separator, or after the last
// colon in Windows style. It returns 0 when there is neither: "C:a.jpg" in Windows style gives 2.
size_t NameStart(std::string_view path, PathStyle style)
{
    for (size_t i = path.size(); i > 0; --i) {
        char c = path[i - 1];
        if (IsFolderSeparator(c, style) || (style == PathStyle::Windows && c == ':')) return i;
    }
    return 0;
}

}  // namespace

std::string_view FileNamePart(std::string_view path, PathStyle style) { return path.substr(NameStart(path, style)); }

std::string_view FolderPart(std::string_view path, PathStyle style) { return path.substr(0, NameStart(path, style)); }

std::string_view ExtensionPart(std::string_view path, PathStyle style)
{
    const std::string_view name = FileNamePart(path, style);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Posix style is used so that both "\" and "/" end the folder part, whichever host wrote the path.
std::string UpperExtension(std::string_view path) { return UpperAscii(ExtensionPart(path, PathStyle::Posix)); }

bool IsRelativePath(std::string_view path)
{
    // A leading "/" or "\" roots the path in either style; an empty path is not relative.
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return !drive;
}

std::string BaseFileName(std::string_view path, PathStyle style)
{
    std::string_view name = FileNamePart(path, style);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::string(name);
    std::string_view extension = name.substr(dot);
    // The cut is at the first place the extension text occurs: for "a.jpg.jpg" the extension is
    // ".jpg", found first at index 1, so the result is "a".
    return std::string(name.substr(0, name.find(extension)));
}

std::string_view WithoutExtension(std::string_view name)
{
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool WildcardMatch(std::string_view name, std::string_view pattern)
{
    // Greedy matching with one back-track point: linear for the patterns in use.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // A star records where it stands in both strings; first it matches nothing.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch after a star, that star takes one more character of the name and
            // matching resumes just after it. With "ab" and "*b", "a" fails against "b", the star
            // takes "a", and "b" then matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace imagesaver
