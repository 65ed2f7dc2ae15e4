#include "platform/posix/freetype_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace imagesaver {

namespace {

struct FaceKey {
    std::string Name;
    bool Bold, Italic;
    auto operator<=>(const FaceKey&) const = default;
};

// The face file fontconfig chooses for a family and style.
std::pair<std::string, int> MatchFace(FcConfig* config, const FaceKey& key)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.Name.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, key.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, key.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::pair<std::string, int> face{"", 0};
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        face.first = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.second);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

int32_t PixelSize(const TFont& font) { return std::max(1, (font.Size * 96 + 36) / 72); }

}  // namespace

// FreeType's objects may be used by one thread at a time: each thread that
// draws text (the main thread, the show's picture preparation) has a library,
// a font configuration and faces of its own, made when it first draws and
// freed when it ends.
struct FreeTypeText::Library {
    Library()
    {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    FT_Library ft = nullptr;
    FcConfig* config = FcInitLoadConfigAndFonts();  // our own, not the process-wide one
    std::map<FaceKey, FT_Face> faces;
    std::map<FaceKey, std::string> files;

    ~Library()
    {
        for (auto& [key, face] : faces)
            if (face) FT_Done_Face(face);
        if (ft) FT_Done_FreeType(ft);
        if (config) FcConfigDestroy(config);
    }

    // The face for `font` at its size, or nullptr.
    FT_Face Face(const TFont& font)
    {
        const FaceKey key{font.Name, (font.Style & kBold) != 0, (font.Style & kItalic) != 0};
        auto it = faces.find(key);
        if (it == faces.end()) {
            const auto [file, index] = MatchFace(config, key);
            files[key] = file;
            FT_Face face = nullptr;
            if (ft && !file.empty() && FT_New_Face(ft, file.c_str(), index, &face) != 0) face = nullptr;
            it = faces.emplace(key, face).first;
        }
        if (it->second) FT_Set_Pixel_Sizes(it->second, 0, static_cast<FT_UInt>(PixelSize(font)));
        return it->second;
    }
};

FreeTypeText::Library& FreeTypeText::ThisThreadsLibrary()
{
    thread_local Library library;
    return library;
}

std::string FreeTypeText::FaceFile(const TFont& font)
{
    Library& library = ThisThreadsLibrary();
    library.Face(font);
    return library.files[{font.Name, (font.Style & kBold) != 0, (font.Style & kItalic) != 0}];
}

TextExtent FreeTypeText::Measure(const TFont& font, const std::string& text)
{
    FT_Face face = ThisThreadsLibrary().Face(font);
    if (!face) return {};
    int32_t width = 0;
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += static_cast<int32_t>(face->glyph->advance.x >> 6);
    const int32_t height = static_cast<int32_t>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    return {width, height};
}

void FreeTypeText::Draw(Bitmap24& target, int32_t x, int32_t y, const TFont& font, Bgr colour, const std::string& text)
{
    FT_Face face = ThisThreadsLibrary().Face(font);
    if (!face) return;
    const int32_t ascender = static_cast<int32_t>(face->size->metrics.ascender >> 6);
    const auto blend = [&](int32_t px, int32_t py, uint32_t coverage) {
        if (px < 0 || py < 0 || px >= target.Width() || py >= target.Height() || coverage == 0) return;
        uint8_t* p = target.Row(py) + static_cast<size_t>(px) * 3;
        const uint8_t ink[3] = {colour.B, colour.G, colour.R};
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>((ink[c] * coverage + p[c] * (255 - coverage) + 127) / 255);
    };
    int32_t penX = x;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column)
                blend(penX + glyph->bitmap_left + static_cast<int32_t>(column),
                      y + ascender - glyph->bitmap_top + static_cast<int32_t>(row),
                      bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column]);
        penX += static_cast<int32_t>(glyph->advance.x >> 6);
    }
    const int32_t thickness = std::max(1, PixelSize(font) / 12);
    const auto line = [&](int32_t top) {
        for (int32_t py = top; py < top + thickness; ++py)
            for (int32_t px = x; px < penX; ++px) blend(px, py, 255);
    };
    if (font.Style & kUnderline) line(y + ascender + 1);
    if (font.Style & kStrikeOut) line(y + ascender - PixelSize(font) / 3);
}

}  // namespace imagesaver
