// Windows metafiles as pictures: ".EMF" and ".WMF" (placeable, with its
// Aldus header) played by gdi32 onto a bitmap of the picture's own size at
// 96 dots per inch, over the background colour.
#pragma once

#include <array>
#include <string_view>

#include "show/show_host.h"

namespace imagesaver::win32 {

// The metafiles a picture folder takes beside the core's types.
inline constexpr std::array<std::string_view, 2> kMetafileFolderPatterns = {"*.emf", "*.wmf"};

class MetafilePictures final : public PlatformPictures {
public:
    bool Handles(const std::string& upperExtension) const override;
    Bitmap24 Decode(const std::string& upperExtension, std::span<const uint8_t> bytes, Bgr background) override;
};

}  // namespace imagesaver::win32
