/*
 * Works out where the preview child window goes inside the dialog's box, and builds the
 * preview-mode show the first time the window opens.
 */
#include "slideshow/preview_window.h"

namespace imagesaver {

PreviewPlacement PlacePreview(int32_t clientWidth, int32_t clientHeight, int32_t windowWidth, int32_t windowHeight,
                              const Rect& parentWindowRect)
{
    PreviewPlacement p;
    // A 150×110 client in a 152×112 window gives Left −2; with a 152-wide parent rectangle, Width
    // is 152 + 2 + 10 = 164.
    p.Top = clientHeight - windowHeight;
    p.Left = clientWidth - windowWidth;
    p.Width = RectWidth(parentWindowRect) - p.Left + 10;
    p.Height = RectHeight(parentWindowRect) - p.Top + 10;
    return p;
}

void PreviewWindow::Open()
{
    window_.HideApplicationWindow();
    // Later opens only hide the application window again; the show is built once.
    if (slideShow_) return;
    SlideShowPlatform platform = window_.Platform();
    if (library_) {
        platform.Pictures = &library_->Catalog();
        platform.History = library_;
    }
    slideShow_ = std::make_unique<SlideShow>(platform, settings_, window_.ClientArea(), true);
}

}  // namespace imagesaver
