// Text inside the saver is UTF-8: every path, caption, setting value and
// message. These are the conversions at the edges.
//
// Rules:
// - Valid UTF-8 is the shortest form of a code point up to U+10FFFF that is
//   not a surrogate (U+D800..U+DFFF).
// - Where a conversion meets a byte that does not start a valid sequence (or
//   a sequence cut short), it gives U+FFFD for that byte alone and goes on
//   with the next byte; a lone UTF-16 surrogate gives U+FFFD too. Nothing is
//   dropped, so a bad name still shows where it went wrong.
// - Windows-1252's five unassigned bytes (81, 8D, 8F, 90, 9D) map to the C1
//   controls of the same number, as Windows maps them, so every byte string
//   reads and writes back unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace imagesaver {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

bool IsValidUtf8(std::string_view text);
// True for text of bytes below 0x80 only.
bool IsAscii(std::string_view text);

// The code point that starts at `text[pos]` and the bytes it takes (at least
// one); U+FFFD and one byte where no valid sequence starts there.
struct CodePointAt {
    char32_t Value;
    size_t Length;
};
CodePointAt DecodeUtf8At(std::string_view text, size_t pos);

std::u32string Utf8ToCodePoints(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// `text` with each invalid byte replaced by U+FFFD: what a name looks like on screen.
std::string ValidUtf8(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The number of UTF-16 code units `text` takes (a Windows "character" count).
size_t Utf16Length(std::string_view text);
// The longest start of `text` that takes at most `units` UTF-16 code units,
// cut between characters.
std::string_view Utf16Prefix(std::string_view text, size_t units);

// An 8-bit code page ("ANSI"), as settings files written by the building
// tool use. Decode never fails; Encode gives nullopt when a character has no
// byte form in this code page (never a "?").
class AnsiCodePage {
public:
    virtual ~AnsiCodePage() = default;
    virtual std::string Decode(std::string_view bytes) const = 0;
    virtual std::optional<std::string> Encode(std::string_view utf8) const = 0;
};

// Windows-1252, the code page of Western European Windows.
const AnsiCodePage& Windows1252();

}  // namespace imagesaver
