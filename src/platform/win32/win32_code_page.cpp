/*
 * Converts between the system ANSI code page and UTF-8 through one static AcpCodePage. Decode
 * widens the bytes with MultiByteToWideChar and narrows them to UTF-8. Encode widens the text and
 * converts it without best-fit substitutions, keeping the bytes only if no default character was
 * used and they decode back to the same text.
 */
#include "platform/win32/win32_code_page.h"

#include <windows.h>

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

namespace {

class AcpCodePage final : public AnsiCodePage {
public:
    std::string Decode(std::string_view bytes) const override
    {
        if (bytes.empty()) return {};
        const int size = static_cast<int>(bytes.size());
        const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
        // When the system cannot convert the bytes, they go to ValidUtf8 instead of being dropped.
        if (n <= 0) return ValidUtf8(bytes);
        std::wstring wide(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), n);
        return Narrow(wide);
    }

    std::optional<std::string> Encode(std::string_view utf8) const override
    {
        if (utf8.empty()) return std::string();
        if (!IsValidUtf8(utf8)) return std::nullopt;
        // A system set to UTF-8 takes no best-fit flag: every character has its bytes.
        if (GetACP() == CP_UTF8) return std::string(utf8);
        const std::wstring wide = Widen(utf8);
        const int units = static_cast<int>(wide.size());
        BOOL usedDefault = FALSE;
        const int n =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, &usedDefault);
        // A zero size, or any character that needed the default character, means the text has no
        // exact form in this code page.
        if (n <= 0 || usedDefault) return std::nullopt;
        std::string bytes(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, bytes.data(), n, nullptr, &usedDefault);
        // A code page may still map a character to bytes that read back as another.
        if (usedDefault || Decode(bytes) != utf8) return std::nullopt;
        return bytes;
    }
};

}  // namespace

const AnsiCodePage& SystemAnsiCodePage()
{
    static const AcpCodePage codePage;
    return codePage;
}

}  // namespace imagesaver::win32
