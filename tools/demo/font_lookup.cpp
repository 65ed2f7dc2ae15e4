/*
 * Finds a scalable bold sans-serif font file for the titles: it asks fontconfig for the best match
 * to a fixed name pattern, then falls back to a short list of fixed paths tried in order. A result
 * is returned only if it names a regular file.
 */
#include "font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <memory>

namespace demo {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool isScalable(FcPattern* match)
{
    FcBool scalable = FcFalse;
    // Counts as scalable only if the match carries the property and it is true.
    return FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

std::optional<std::string> askFontconfig(const char* description)
{
    ConfigPtr config(FcInitLoadConfigAndFonts());
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(description)));
    if (!config || !pattern) {
        return std::nullopt;
    }
    // The configuration and default substitutions fill in the pattern before matching, as
    // FcFontMatch expects.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || !isScalable(match.get()) || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    // The file string belongs to the match pattern, so it is copied before match is destroyed on
    // return.
    std::string path(reinterpret_cast<const char*>(file));
    if (!std::filesystem::is_regular_file(path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::string> findTitleFont()
{
    if (auto path = askFontconfig("DejaVu Sans:bold")) {
        return path;
    }
    constexpr std::array fallbacks{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* candidate : fallbacks) {
        if (std::filesystem::is_regular_file(candidate)) {
            return std::string(candidate);
        }
    }
    return std::nullopt;
}

}  // namespace demo
