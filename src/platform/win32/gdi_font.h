// GDI fonts made from a UTF-8 face name (or a face as the system names it)
// through CreateFontIndirectW.
#pragma once

#include <windows.h>

#include <string_view>

namespace imagesaver::win32 {

struct FontRequest {
    std::string_view Face;  // UTF-8; cut to what LOGFONTW holds
    int Height = 0;         // character height in pixels
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::wstring_view WideFace = {};  // a face as the system names it, in place of Face when given
};

// A new font (the caller owns it), or null.
HFONT CreateGdiFont(const FontRequest& request);

}  // namespace imagesaver::win32
