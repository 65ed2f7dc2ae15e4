// What every text renderer must do, checked the one way for each of them:
// the ink a caption leaves stays inside the box its Measure gave, since the
// show places captions and clears around them by that box alone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "show/show_host.h"

namespace imagesaver::testing {

// How far a renderer's ink may stray past the measured box: an italic or
// kerned glyph overhanging the ends, an underline or descent below it.
struct InkSlack {
    int32_t Left = 0, Right = 0, Below = 0;
};

// Draws `caption` at (20, 10) on a plain canvas with room on every side and
// passes when it inked more than `minInked` pixels, none of them outside the
// measured box widened by `slack`.
inline ::testing::AssertionResult InkStaysInsideMeasuredBox(TextRenderer& text, const Font& font,
                                                            const std::string& caption, int minInked,
                                                            InkSlack slack = {})
{
    constexpr int32_t kX = 20, kY = 10;
    constexpr Bgr kPaper{10, 20, 30}, kInk{250, 240, 230};
    const TextExtent extent = text.Measure(font, caption);
    Bitmap24 canvas(extent.Width + 4 * kX, extent.Height + 4 * kY);
    canvas.Fill(kPaper);
    text.Draw(canvas, kX, kY, font, kInk, caption);
    int inked = 0, outside = 0;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) == kPaper) continue;
            ++inked;
            outside += x < kX - slack.Left || x >= kX + extent.Width + slack.Right || y < kY ||
                       y >= kY + extent.Height + slack.Below;
        }
    if (inked > minInked && outside == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << caption << "\" measured " << extent.Width << " x " << extent.Height
                                         << " inked " << inked << " pixels (more than " << minInked << " expected), "
                                         << outside << " outside the box";
}

}  // namespace imagesaver::testing
