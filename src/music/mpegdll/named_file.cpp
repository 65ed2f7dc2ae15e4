#include "named_file.h"

#include <cstdint>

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
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}
#endif

}  // namespace

bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = value << 6 | (next & 0x3F);
        }
        constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

FilePtr OpenNamedFile(const char* name, const char* mode)
{
    if (name == nullptr || *name == '\0') return nullptr;
#ifdef _WIN32
    const std::wstring wide = Widened(name, IsUtf8(name) ? CP_UTF8 : CP_ACP);
    if (wide.empty()) return nullptr;
    return FilePtr(_wfopen(wide.c_str(), Widened(mode, CP_UTF8).c_str()));
#else
    return FilePtr(std::fopen(name, mode));
#endif
}

}  // namespace imagesaver::mpegdll
