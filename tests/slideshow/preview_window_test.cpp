// The preview window's placement inside the system's preview box.
#include "slideshow/preview_window.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

TEST(PreviewPlacement, CoversTheParentBox)
{
    // A 152 x 112 preview box; the window's non-client extent is 8 wide and 27 high.
    EXPECT_EQ(PlacePreview(509, 365, 517, 392, Rect{300, 200, 452, 312}), (PreviewPlacement{-8, -27, 170, 149}));
}

}  // namespace
}  // namespace imagesaver
