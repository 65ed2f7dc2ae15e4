/*
 * UTF-8 decoding with one-byte U+FFFD recovery is the base of every conversion here. Each
 * converter walks the text through DecodeUtf8At and advances by the returned length, so a bad byte
 * costs exactly one step. AppendUtf8 encodes, the UTF-16 functions split or join surrogate pairs,
 * and the Windows-1252 code page maps bytes through a 32-entry table for 0x80..0x9F.
 */
#include "base/unicode.h"

#include <array>
#include <cstdint>

namespace imagesaver {

namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// What bytes 0x80..0x9F of Windows-1252 stand for; the rest are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<unsigned char> Windows1252Byte(char32_t c)
{
    // Bytes below 0x80 and from 0xA0 to 0xFF stand for the code point of the same number. Others
    // are found by a linear search of the table, whose index plus 0x80 is the byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

class Windows1252CodePage final : public AnsiCodePage {
public:
    std::string Decode(std::string_view bytes) const override
    {
        std::string out;
        out.reserve(bytes.size());
        for (const char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            // Decode cannot fail because every byte has a code point.
            AppendUtf8(out, u >= 0x80 && u < 0xA0 ? kWindows1252High[u - 0x80] : u);
        }
        return out;
    }
    std::optional<std::string> Encode(std::string_view utf8) const override
    {
        std::string out;
        out.reserve(utf8.size());
        for (size_t pos = 0; pos < utf8.size();) {
            const CodePointAt c = DecodeUtf8At(utf8, pos);
            const auto byte = Windows1252Byte(c.Value);
            if (!byte) return std::nullopt;
            out += static_cast<char>(*byte);
            pos += c.Length;
        }
        return out;
    }
};

}  // namespace

CodePointAt DecodeUtf8At(std::string_view text, size_t pos)
{
    // A bad result always consumes one byte, so callers that add Length always move forward.
    const CodePointAt bad{kReplacementCharacter, 1};
    // Callers must pass pos < text.size(); every loop here checks that first.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;  // the smallest code point this length may carry
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte or a byte from 0xF8 to 0xFF cannot lead a sequence.
        return bad;
    }
    // A sequence cut short by the end of the text is bad at its lead byte alone.
    if (pos + length > text.size()) return bad;
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(b)) return bad;
        value = value << 6 | (b & 0x3F);
    }
    // This rejects overlong forms, such as C0 80 decoding to 0 which is below 0x80, values past
    // U+10FFFF such as F4 90 80 80, and surrogates such as ED A0 80.
    if (value < least || value > 0x10FFFF || IsSurrogate(value)) return bad;
    return {value, length};
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t pos = 0; pos < text.size();) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        // A genuine U+FFFD takes three bytes, so only a length of 1 marks an error.
        if (c.Value == kReplacementCharacter && c.Length == 1) return false;
        pos += c.Length;
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    for (const char b : text)
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    return true;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Out-of-range values and surrogates become U+FFFD, so the output is always valid UTF-8.
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Utf8ToCodePoints(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        out += c.Value;
        pos += c.Length;
    }
    return out;
}

std::string ValidUtf8(std::string_view text)
{
    // Valid input is returned as a plain copy, skipping the re-encoding loop.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        // Each bad byte becomes the three bytes of U+FFFD, so the output can be longer than the
        // input.
        AppendUtf8(out, c.Value);
        pos += c.Length;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        if (c.Value >= 0x10000) {
            // For example, U+1F600 minus 0x10000 is 0xF600; its top ten bits give D83D and its low
            // ten bits give DE00.
            out += static_cast<char16_t>(0xD800 + ((c.Value - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c.Value - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c.Value);
        }
        pos += c.Length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Only a high surrogate followed by a low one is combined; any other unit is encoded
        // alone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

size_t Utf16Length(std::string_view text)
{
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        // Supplementary code points take a surrogate pair; a bad byte counts 1, as its U+FFFD
        // does.
        units += c.Value >= 0x10000 ? 2 : 1;
        pos += c.Length;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view text, size_t units)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const CodePointAt c = DecodeUtf8At(text, pos);
        const size_t take = c.Value >= 0x10000 ? 2 : 1;
        // The cut stops before a pair that would not fit, so units 1 before an emoji gives an
        // empty prefix rather than half a pair.
        if (take > units) break;
        units -= take;
        pos += c.Length;
    }
    return text.substr(0, pos);
}

const AnsiCodePage& Windows1252()
{
    // The function-local static is built on the first call and shared afterwards.
    static const Windows1252CodePage codePage;
    return codePage;
}

}  // namespace imagesaver
