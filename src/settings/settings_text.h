// A settings file's bytes as UTF-8 text, and that text back as the file's bytes.
//
// Rules:
// - Bytes that start with FF FE are UTF-16LE, FE FF UTF-16BE: every character
//   read, and written back in the same form with its mark.
// - Bytes that start with EF BB BF are UTF-8; the mark stays in the text
//   (the INI reader skips it) and is written back.
// - Anything else is 8-bit ("ANSI") text in the given code page. Without one
//   (the portable rule, used on Linux), bytes that are valid UTF-8 and not
//   plain ASCII are UTF-8, and the rest Windows-1252.
// - A write keeps the file's encoding. Where an 8-bit file must take a
//   character its code page cannot hold, or where its bytes would not come
//   back the same through the code page, it becomes UTF-16LE with its mark:
//   every key and value kept, never a "?" in place of a character.
// - A file that does not exist yet is written as an 8-bit file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/unicode.h"

namespace imagesaver {

enum class TextEncoding {
    Ansi,     // the code page's 8-bit text
    Utf8,     // UTF-8, with or without its mark
    Utf16Le,  // with its mark
    Utf16Be,  // with its mark
};

struct SettingsText {
    std::string Text;  // UTF-8
    TextEncoding Encoding = TextEncoding::Ansi;
};

// The code page the portable rule falls back to for 8-bit text.
const AnsiCodePage& PortableCodePage();

SettingsText DecodeSettingsText(std::span<const uint8_t> bytes, const AnsiCodePage* ansi);

// The bytes of `text` in `encoding`. An 8-bit encoding that cannot hold
// `text` gives UTF-16LE instead; `encoding` says which was written.
std::string EncodeSettingsText(std::string_view text, TextEncoding& encoding, const AnsiCodePage* ansi);

// The encoding a write of the file read as `read` from `original` keeps: an
// 8-bit file whose bytes the code page would not give back is UTF-16LE.
TextEncoding EncodingToWrite(const SettingsText& read, std::span<const uint8_t> original, const AnsiCodePage* ansi);

}  // namespace imagesaver
