/*
 * Turns raw metadata bytes into single-line UTF-8 by decoding them, collapsing line whitespace,
 * dropping control characters and trimming spaces at both ends.
 */
#include "metadata/metadata_text.h"

#include "base/unicode.h"

namespace imagesaver {

namespace {

bool IsLineSpace(char32_t c) { return c == U'\t' || c == U'\n' || c == U'\r'; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::string TrimSpaces(std::string text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string CleanMetadataText(std::string_view raw)
{
    const std::string utf8 = IsValidUtf8(raw) ? std::string(raw) : Windows1252().Decode(raw);
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : Utf8ToCodePoints(utf8)) {
        if (IsLineSpace(c)) {
            // A space is added only when the output does not already end in one, so "a \r\n\tb"
            // becomes "a b". A leading run still adds one space, which the trim then removes.
            if (out.empty() || out.back() != ' ') out += ' ';
        } else if (!IsControl(c)) {
            AppendUtf8(out, c);
        }
    }
    return TrimSpaces(std::move(out));
}

}  // namespace imagesaver
