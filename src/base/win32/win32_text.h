// Text at the edge of the Windows API: the saver's UTF-8 to and from the
// UTF-16 of the system's wide ("W") functions. Built for Windows only.
#pragma once

#include <string>
#include <string_view>

namespace imagesaver::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The wide form of a file path for the file functions (CreateFileW,
// FindFirstFileW, MoveFileExW...): a long absolute path in its
// extended-length form (WindowsApiPath), every other path as it is.
std::wstring WideFilePath(std::string_view path);

}  // namespace imagesaver::win32
