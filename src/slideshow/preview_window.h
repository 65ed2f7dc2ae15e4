// The live preview inside the system's screen-saver dialog: a child window of
// the dialog's preview box, stretched over it, running the show in preview
// mode (no caption, no background picture, no music, no input handling).
#pragma once

#include <memory>

#include "library/picture_library.h"
#include "slideshow/slide_show.h"
#include "slideshow/saver_window.h"

namespace imagesaver {

// Where the preview window goes inside its parent: moved up and left by its
// whole non-client extent, so its client area starts at the parent's corner,
// and reaching 10 pixels beyond the parent's window rectangle on the right and
// at the bottom.
struct PreviewPlacement {
    int32_t Left, Top, Width, Height;
    friend bool operator==(const PreviewPlacement&, const PreviewPlacement&) = default;
};
PreviewPlacement PlacePreview(int32_t clientWidth, int32_t clientHeight, int32_t windowWidth, int32_t windowHeight,
                              const Rect& parentWindowRect);

class PreviewWindow {
public:
    // With a library, the preview deals from its catalog by its history.
    PreviewWindow(SaverWindow& window, const SaverSettings& settings, PictureLibrary* library = nullptr)
        : window_(window), settings_(settings), library_(library)
    {
    }

    void Open();
    SlideShow* Running() { return slideShow_.get(); }

private:
    SaverWindow& window_;
    const SaverSettings& settings_;
    PictureLibrary* library_;
    std::unique_ptr<SlideShow> slideShow_;
};

}  // namespace imagesaver
