/*
 * Converts settings-file bytes to UTF-8 text and back. DecodeSettingsText picks the encoding from
 * a byte-order mark or, without one, from the code page or UTF-8 sniffing. EncodingToWrite decides
 * whether an 8-bit file can keep its form. EncodeSettingsText produces the bytes, switching to
 * UTF-16LE when the code page cannot hold the text. A null code page means PortableCodePage
 * throughout.
 */
#include "settings/settings_text.h"

namespace imagesaver {

namespace {

std::string_view AsChars(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark)
{
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string FromUtf16(std::span<const uint8_t> bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Starts at 2 to skip the mark. An odd trailing byte is dropped, so 7 bytes give two units.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]));
    return Utf16ToUtf8(units);
}

std::string ToUtf16(std::string_view text, bool bigEndian)
{
    const std::u16string units = Utf8ToUtf16(text);
    std::string bytes;
    bytes.reserve(2 + units.size() * 2);
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    // The mark always comes first, matching how FromUtf16 skips the first two bytes.
    put(0xFEFF);
    for (const char16_t unit : units) put(unit);
    return bytes;
}

const AnsiCodePage& CodePageOf(const AnsiCodePage* ansi) { return ansi ? *ansi : PortableCodePage(); }

}  // namespace

const AnsiCodePage& PortableCodePage() { return Windows1252(); }

SettingsText DecodeSettingsText(std::span<const uint8_t> bytes, const AnsiCodePage* ansi)
{
    // The UTF-16 marks are tested before the UTF-8 mark; FF FE means little-endian.
    if (StartsWith(bytes, {0xFF, 0xFE})) return {FromUtf16(bytes, false), TextEncoding::Utf16Le};
    if (StartsWith(bytes, {0xFE, 0xFF})) return {FromUtf16(bytes, true), TextEncoding::Utf16Be};
    const std::string_view chars = AsChars(bytes);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return {ValidUtf8(chars), TextEncoding::Utf8};
    // UTF-8 without a mark is guessed only when no code page is given. Pure ASCII falls through to
    // Ansi, so a plain file keeps being written as 8-bit.
    if (!ansi && !IsAscii(chars) && IsValidUtf8(chars)) return {std::string(chars), TextEncoding::Utf8};
    return {CodePageOf(ansi).Decode(chars), TextEncoding::Ansi};
}

std::string EncodeSettingsText(std::string_view text, TextEncoding& encoding, const AnsiCodePage* ansi)
{
    switch (encoding) {
        case TextEncoding::Utf8:
            return std::string(text);
        case TextEncoding::Utf16Le:
            return ToUtf16(text, false);
        case TextEncoding::Utf16Be:
            return ToUtf16(text, true);
        case TextEncoding::Ansi:
            break;
    }
    if (auto bytes = CodePageOf(ansi).Encode(text)) return std::move(*bytes);
    // The caller's encoding is updated so it knows the file changed form.
    encoding = TextEncoding::Utf16Le;
    return ToUtf16(text, false);
}

TextEncoding EncodingToWrite(const SettingsText& read, std::span<const uint8_t> original, const AnsiCodePage* ansi)
{
    if (read.Encoding != TextEncoding::Ansi) return read.Encoding;
    const auto again = CodePageOf(ansi).Encode(read.Text);
    // Re-encoding the decoded text must reproduce the original bytes exactly. Otherwise rewriting
    // the file as 8-bit would change bytes that no setting changed, so UTF-16LE is chosen.
    return again && *again == AsChars(original) ? TextEncoding::Ansi : TextEncoding::Utf16Le;
}

}  // namespace imagesaver
