/*
 * Opens a file by its narrow name. On Windows the name is widened from UTF-8 when it is valid
 * UTF-8, else from the ANSI code page, and opened with _wfopen. Elsewhere fopen takes the bytes
 * unchanged.
 */
#include "named_file.h"

#include "base/unicode.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace imagesaver::mpegdll {

namespace {

#ifdef _WIN32
std::wstring Widened(const char* name, UINT codePage)
{
    const int n = MultiByteToWideChar(codePage, 0, name, -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, name, -1, wide.data(), n);
    // The length from the first call counts the terminating zero, so one character is dropped:
    // "abc" gives n = 4 and a wide string of 3.
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}
#endif

}  // namespace

FilePtr OpenNamedFile(const char* name, const char* mode)
{
    if (name == nullptr || *name == '\0') return nullptr;
#ifdef _WIN32
    const std::wstring wide = Widened(name, IsValidUtf8(name) ? CP_UTF8 : CP_ACP);
    if (wide.empty()) return nullptr;
    return FilePtr(_wfopen(wide.c_str(), Widened(mode, CP_UTF8).c_str()));
#else
    return FilePtr(std::fopen(name, mode));
#endif
}

}  // namespace imagesaver::mpegdll
