// Fonts for the characters a caption's font lacks. Windows' font linking
// covers some faces on some systems; this covers every face on every system
// (Wine included): a character the font has no glyph for is drawn in the
// first installed font that has one, the fonts that served before tried
// first. Characters beyond the Basic Multilingual Plane (most emoji) are left
// to the caption's font and the system's linking. Any thread may use it: what
// it learns is kept per thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace imagesaver::win32 {

// A piece of text and the face that draws it; an empty face: the caption's own font.
struct FontRun {
    std::wstring Text;
    std::wstring Face;
};

// `text` cut where the font that draws it changes; `dc` has the caption's font selected.
std::vector<FontRun> SplitByFont(HDC dc, const std::wstring& text);

}  // namespace imagesaver::win32
