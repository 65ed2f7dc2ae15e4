// GDI fonts made from a UTF-8 face name through CreateFontIndirectW; with
// the wide text functions, the system's font linking then finds glyphs the
// face lacks (CJK, emoji) in other fonts.
#pragma once

#include <windows.h>

#include <string_view>

namespace imagesaver::win32 {

struct FontSpec {
    std::string_view Face;  // UTF-8; cut to what LOGFONTW holds
    int Height = 0;         // character height in pixels
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// A new font (the caller owns it), or null.
HFONT CreateGdiFont(const FontSpec& spec);

}  // namespace imagesaver::win32
