/*
 * ASCII-only case folding, integer parsing for settings and a case-insensitive search. Bytes 0x80
 * and up pass through unchanged, so UTF-8 sequences compare byte for byte.
 */
#include "base/text.h"

#include <algorithm>

namespace imagesaver {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string UpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Lengths are checked first because std::equal reads b for as many chars as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<uint32_t> ParseHex(std::string_view digits)
{
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        // The check runs after each digit, so the value never passes 32 bits before the next
        // multiply. Leading zeros still fit: "$000000001" is 1.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::optional<uint64_t> ParseDecimal(std::string_view digits, uint64_t limit)
{
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checked per digit against a limit of at most 2^31, so the multiply cannot overflow.
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.remove_prefix(i);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text[0] == '$') {
        auto bits = ParseHex(text.substr(1));
        if (!bits) return std::nullopt;
        // Negation is done in unsigned arithmetic, so "-$1" gives -1 and "-$FFFFFFFF" gives 1.
        uint32_t v = negative ? 0u - *bits : *bits;
        return static_cast<int32_t>(v);
    }
    // The sign comes before the prefix, so "-0x10" is -16.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        auto bits = ParseHex(text.substr(2));
        if (!bits) return std::nullopt;
        uint32_t v = negative ? 0u - *bits : *bits;
        return static_cast<int32_t>(v);
    }
    // The negative limit is one larger, so "-2147483648" parses while "2147483648" does not.
    auto value = ParseDecimal(text, negative ? 2147483648ull : 2147483647ull);
    if (!value) return std::nullopt;
    // Negation happens in 64 bits because 2147483648 does not fit int32 until it is negated.
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(*value)) : static_cast<int32_t>(*value);
}

int32_t PosNoCase(std::string_view needle, std::string_view haystack)
{
    // An empty needle answers 0, where std::search would report a match at the start.
    if (needle.empty()) return 0;
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                          [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    if (it == haystack.end()) return 0;
    // Positions are 1-based: "ab" in "xAB" gives 2.
    return static_cast<int32_t>(it - haystack.begin()) + 1;
}

}  // namespace imagesaver
