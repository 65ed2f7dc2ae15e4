// The settings dialog's artwork: the 442 x 342 picture behind all its
// controls, drawn here rather than shipped as a file.
#pragma once

#include "graphics/bitmap.h"

namespace imagesaver {

inline constexpr int32_t kDialogWidth = 442, kDialogHeight = 342;

// A soft blue-grey body with a title bar carrying a film strip, a bevelled
// frame, a panel behind the title block and a foot line above the buttons.
Bitmap24 DialogArtwork();

}  // namespace imagesaver
