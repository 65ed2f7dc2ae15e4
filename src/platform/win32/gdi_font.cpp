#include "platform/win32/gdi_font.h"

#include <algorithm>

#include "base/unicode.h"
#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

HFONT CreateGdiFont(const FontSpec& spec)
{
    LOGFONTW font{};
    font.lfHeight = -spec.Height;
    font.lfWeight = spec.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.Italic;
    font.lfUnderline = spec.Underline;
    font.lfStrikeOut = spec.StrikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = spec.WideFace.empty() ? Widen(Utf16Prefix(spec.Face, LF_FACESIZE - 1))
                                                    : std::wstring(spec.WideFace.substr(0, LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

}  // namespace imagesaver::win32
