// Helpers for the UTF-8 strings used throughout: ASCII-only letter case,
// the number syntax of integer settings, and the case-insensitive search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace imagesaver {

char LowerAscii(char c);
char UpperAscii(char c);
std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);
// True when `text` starts with `prefix`, ASCII letter case ignored.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Signed 32-bit integer: optional blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "0x" or "0X". Hexadecimal takes
// up to 32 bits as a bit pattern ("$FFFFFFFF" is -1, "0x80000005" a
// system-colour code); decimal must fit the signed range. Anything else,
// trailing text included, is not a number.
std::optional<int32_t> ParseInt32(std::string_view text);

// 1-based position of the first occurrence of `needle` in `haystack` with
// ASCII letters compared without case; 0 when it does not occur or when
// `needle` is empty.
int32_t PosNoCase(std::string_view needle, std::string_view haystack);

}  // namespace imagesaver
