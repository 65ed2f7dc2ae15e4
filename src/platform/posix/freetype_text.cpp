#include "platform/posix/freetype_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>

#include "base/unicode.h"

namespace imagesaver {

namespace {

struct FaceKey {
    std::string Name;
    bool Bold, Italic;
    auto operator<=>(const FaceKey&) const = default;
};

FaceKey KeyOf(const Font& font) { return {font.Name, (font.Style & kBold) != 0, (font.Style & kItalic) != 0}; }

struct FaceLocation {
    std::string Path;
    int Index = 0;
    auto operator<=>(const FaceLocation&) const = default;
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The face file fontconfig chooses for a family and style, and where
// `character` is given, one that has a glyph for it.
FaceLocation MatchFace(FcConfig* config, const FaceKey& key, char32_t character = 0)
{
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(key.Name.c_str()));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, key.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, key.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (character) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
        FcCharSetDestroy(wanted);
    }
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    FaceLocation face;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
        face.Path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.Index);
    }
    return face;
}

int32_t PixelSize(const Font& font) { return std::max(1, (font.Size * 96 + 36) / 72); }
FT_UInt Pixels(const Font& font) { return static_cast<FT_UInt>(PixelSize(font)); }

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
    FcConfig* config = FcInitLoadConfigAndFonts();                  // our own, not the process-wide one
    std::map<FaceLocation, FT_Face> opened;                         // every face file opened, once
    std::map<FaceKey, FaceLocation> primary;                        // the caption's face for each font
    std::map<std::pair<FaceKey, char32_t>, FaceLocation> fallback;  // the face for a character the primary lacks

    ~Library()
    {
        for (auto& [file, face] : opened)
            if (face) FT_Done_Face(face);
        if (ft) FT_Done_FreeType(ft);
        if (config) FcConfigDestroy(config);
    }

    FT_Face Open(const FaceLocation& file)
    {
        auto it = opened.find(file);
        if (it != opened.end()) return it->second;
        FT_Face face = nullptr;
        if (ft && !file.Path.empty() && FT_New_Face(ft, file.Path.c_str(), file.Index, &face) != 0) face = nullptr;
        return opened.emplace(file, face).first->second;
    }

    const FaceLocation& PrimaryFile(const FaceKey& key)
    {
        auto it = primary.find(key);
        if (it == primary.end()) it = primary.emplace(key, MatchFace(config, key)).first;
        return it->second;
    }

    // The face that draws `character` in the font `key` at `pixels`: the
    // font's own where it has the glyph, else fontconfig's choice for the
    // character, else the font's own (which draws its missing-glyph box).
    std::pair<FT_Face, const FaceLocation*> FaceFor(const FaceKey& key, FT_UInt pixels, char32_t character)
    {
        const FaceLocation* file = &PrimaryFile(key);
        FT_Face face = Open(*file);
        if (face && FT_Get_Char_Index(face, character) == 0) {
            auto it = fallback.find({key, character});
            if (it == fallback.end())
                it = fallback.emplace(std::pair{key, character}, MatchFace(config, key, character)).first;
            FT_Face other = Open(it->second);
            if (other && FT_Get_Char_Index(other, character) != 0) face = other, file = &it->second;
        }
        // A face is set to a size only when it changes (a caption's faces keep theirs).
        if (face && face->size->metrics.y_ppem != pixels) FT_Set_Pixel_Sizes(face, 0, pixels);
        return {face, file};
    }
};

FreeTypeText::Library& FreeTypeText::ThisThreadsLibrary()
{
    thread_local Library library;
    return library;
}

std::string FreeTypeText::FaceFile(const Font& font) { return ThisThreadsLibrary().PrimaryFile(KeyOf(font)).Path; }

std::string FreeTypeText::FaceFileFor(const Font& font, char32_t character)
{
    auto [face, file] = ThisThreadsLibrary().FaceFor(KeyOf(font), Pixels(font), character);
    return face && FT_Get_Char_Index(face, character) != 0 ? file->Path : std::string();
}

TextExtent FreeTypeText::Measure(const Font& font, const std::string& text)
{
    Library& library = ThisThreadsLibrary();
    const FaceKey key = KeyOf(font);
    const FT_UInt pixels = Pixels(font);
    FT_Face face = library.FaceFor(key, pixels, U' ').first;
    if (!face) return {};
    const int32_t height = static_cast<int32_t>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    int32_t width = 0;
    for (const char32_t c : Utf8ToCodePoints(text)) {
        FT_Face glyphFace = library.FaceFor(key, pixels, c).first;
        if (glyphFace && FT_Load_Char(glyphFace, c, FT_LOAD_DEFAULT) == 0)
            width += static_cast<int32_t>(glyphFace->glyph->advance.x >> 6);
    }
    return {width, height};
}

void FreeTypeText::Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text)
{
    Library& library = ThisThreadsLibrary();
    const FaceKey key = KeyOf(font);
    const FT_UInt pixels = Pixels(font);
    FT_Face face = library.FaceFor(key, pixels, U' ').first;
    if (!face) return;
    // Every face's glyphs stand on the caption face's baseline.
    const int32_t ascender = static_cast<int32_t>(face->size->metrics.ascender >> 6);
    const auto blend = [&](int32_t px, int32_t py, uint32_t coverage) {
        if (px < 0 || py < 0 || px >= target.Width() || py >= target.Height() || coverage == 0) return;
        uint8_t* p = target.Row(py) + static_cast<size_t>(px) * 3;
        const uint8_t ink[3] = {colour.B, colour.G, colour.R};
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>((ink[c] * coverage + p[c] * (255 - coverage) + 127) / 255);
    };
    int32_t penX = x;
    for (const char32_t c : Utf8ToCodePoints(text)) {
        FT_Face glyphFace = library.FaceFor(key, pixels, c).first;
        if (!glyphFace || FT_Load_Char(glyphFace, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = glyphFace->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // Coverage only: a colour glyph (an emoji font's) is passed over, its advance kept.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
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
