#include "platform/win32/gdi_font_fallback.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

// The characters a font has glyphs for, as GDI reports them.
class Coverage {
public:
    explicit Coverage(HDC dc)
    {
        const DWORD size = GetFontUnicodeRanges(dc, nullptr);
        if (size < sizeof(GLYPHSET)) return;
        bytes_.resize(size);
        auto* set = reinterpret_cast<GLYPHSET*>(bytes_.data());
        if (!GetFontUnicodeRanges(dc, set)) bytes_.clear();
    }

    // False where GDI told nothing.
    bool Known() const { return !bytes_.empty(); }

    bool Has(wchar_t c) const
    {
        if (bytes_.empty()) return false;
        const auto* set = reinterpret_cast<const GLYPHSET*>(bytes_.data());
        for (DWORD i = 0; i < set->cRanges; ++i) {
            const WCRANGE& range = set->ranges[i];
            if (c >= range.wcLow && c < range.wcLow + range.cGlyphs) return true;
        }
        return false;
    }

private:
    std::vector<uint8_t> bytes_;
};

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM faces)
{
    const std::wstring face = font->lfFaceName;
    // Raster fonts do not scale; "@" faces are the vertical forms of CJK fonts.
    if (!(type & RASTER_FONTTYPE) && !face.empty() && face[0] != L'@')
        reinterpret_cast<std::set<std::wstring>*>(faces)->insert(face);
    return 1;
}

// Every scalable face installed, in name order; listed once per process.
const std::vector<std::wstring>& InstalledFaces()
{
    static const std::vector<std::wstring> faces = [] {
        std::set<std::wstring> found;
        MemoryDc dc;
        LOGFONTW any{};
        any.lfCharSet = DEFAULT_CHARSET;
        if (dc) EnumFontFamiliesExW(dc.Get(), &any, AddFace, reinterpret_cast<LPARAM>(&found), 0);
        return std::vector<std::wstring>(found.begin(), found.end());
    }();
    return faces;
}

// What this thread has learnt: each face's characters (read when first
// needed), the face chosen for each character, and the faces that served.
struct Learnt {
    std::map<std::wstring, Coverage> Faces;
    std::map<wchar_t, std::wstring> Chosen;
    std::vector<std::wstring> Served;

    const Coverage& CoverageOf(const std::wstring& face)
    {
        auto it = Faces.find(face);
        if (it != Faces.end()) return it->second;
        LOGFONTW font{};
        font.lfHeight = -16;
        font.lfCharSet = DEFAULT_CHARSET;
        std::copy_n(face.c_str(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
        MemoryDc dc;
        SelectedObject selected(dc.Get(), CreateFontIndirectW(&font));
        return Faces.emplace(face, Coverage(dc.Get())).first->second;
    }

    // The face for a character the caption's font lacks; empty when no face has it.
    const std::wstring& FaceFor(wchar_t c)
    {
        auto it = Chosen.find(c);
        if (it != Chosen.end()) return it->second;
        std::wstring face;
        for (size_t i = 0; face.empty() && i < Served.size(); ++i)
            if (CoverageOf(Served[i]).Has(c)) face = Served[i];
        for (size_t i = 0; face.empty() && i < InstalledFaces().size(); ++i)
            if (CoverageOf(InstalledFaces()[i]).Has(c)) face = InstalledFaces()[i];
        if (!face.empty() && std::find(Served.begin(), Served.end(), face) == Served.end()) Served.push_back(face);
        return Chosen.emplace(c, face).first->second;
    }
};

Learnt& ThisThreadsLearning()
{
    thread_local Learnt learnt;
    return learnt;
}

bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::vector<FontRun> SplitByFont(HDC dc, const std::wstring& text)
{
    const Coverage own(dc);
    if (!own.Known()) return {{text, {}}};  // nothing to go by: the font and the system's linking draw it all
    Learnt& learnt = ThisThreadsLearning();
    std::vector<FontRun> runs;
    for (const wchar_t c : text) {
        std::wstring face;
        if (IsSurrogate(c) || c < 0x20) {
            if (!runs.empty()) face = runs.back().Face;  // stays with the run it is in
        } else if (!own.Has(c)) {
            face = learnt.FaceFor(c);
        }
        if (runs.empty() || runs.back().Face != face) runs.push_back({{}, face});
        runs.back().Text += c;
    }
    return runs;
}

}  // namespace imagesaver::win32
