/*
 * Converts between the saver's UTF-8 and Windows wide strings by copying UTF-16 units one for one
 * into wchar_t, which the static assertion requires to be 16 bits.
 */
#include "base/win32/win32_text.h"

#include "base/files/windows_path.h"
#include "base/unicode.h"

namespace imagesaver::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Widen(std::string_view utf8)
{
    const std::u16string units = Utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string Narrow(std::wstring_view wide) { return Utf16ToUtf8(std::u16string(wide.begin(), wide.end())); }

std::wstring WideFilePath(std::string_view path) { return Widen(WindowsApiPath(path)); }

}  // namespace imagesaver::win32
