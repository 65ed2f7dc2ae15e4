/*
 * Derives where a settings file's picture index lives in the cache folder, and builds the show's
 * PictureLibrary from the settings' entries, subfolder flag and the platform's file patterns.
 */
#include "slideshow/show_library.h"

#include "library/picture_index.h"

namespace imagesaver {

std::string IndexPathFor(const std::string& cacheFolder, const std::string& settingsPath, PathStyle style)
{
    // Either input empty gives an empty path, so a show without a cache folder keeps no index.
    if (cacheFolder.empty() || settingsPath.empty()) return {};
    // Plain concatenation: cacheFolder must already end with a separator.
    return cacheFolder + IndexFileName(settingsPath, style == PathStyle::Windows);
}

std::unique_ptr<PictureLibrary> OpenShowLibrary(const SaverSettings& settings, const FileSystem& files,
                                                TimerService& timers,
                                                std::span<const std::string_view> platformPatterns,
                                                LibraryOptions options)
{
    LibrarySources sources;
    sources.Entries = settings.PictureList;
    sources.IncludeSubfolders = settings.IncludeSubfolders;
    // The patterns are copied into the sources before these are moved into the library.
    sources.PlatformPatterns.assign(platformPatterns.begin(), platformPatterns.end());
    return std::make_unique<PictureLibrary>(files, timers, std::move(sources), std::move(options));
}

}  // namespace imagesaver
