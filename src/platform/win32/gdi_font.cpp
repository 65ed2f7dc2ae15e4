/*
 * Builds a LOGFONTW from a FontRequest and asks GDI for the font.
 */
#include "platform/win32/gdi_font.h"

#include <algorithm>

#include "base/unicode.h"
#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

HFONT CreateGdiFont(const FontRequest& request)
{
    LOGFONTW font{};
    // A negative height asks for that character height instead of cell height.
    font.lfHeight = -request.Height;
    font.lfWeight = request.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = request.Italic;
    font.lfUnderline = request.Underline;
    font.lfStrikeOut = request.StrikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The face is cut to LF_FACESIZE minus one, so the zeroed struct keeps its terminating null.
    const std::wstring face = request.WideFace.empty() ? Widen(Utf16Prefix(request.Face, LF_FACESIZE - 1))
                                                       : std::wstring(request.WideFace.substr(0, LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

}  // namespace imagesaver::win32
