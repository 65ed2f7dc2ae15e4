// The rows of a rounded rectangle as CreateRoundRectRgn lays them out,
// before they become bands (region_round_rect.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace imagesaver::region_detail {

struct RoundRectRows {
    // The rectangle after ordering the corners and taking one pixel off the
    // right and the bottom (the system keeps the left and top edges only).
    // It may be inverted by that pixel when the rectangle was empty.
    Rect Box;
    // The corner ellipse, clamped to the box; below 2 in either direction
    // the region is the plain box.
    int32_t EllipseWidth = 0;
    int32_t EllipseHeight = 0;
    // How far each row of the lower half of the ellipse, from row
    // EllipseHeight / 2 down, lies inside the box on either side.
    std::vector<int32_t> Insets;
    // Rows at the top and at the bottom of the box that the ellipse trace
    // never reaches (thin, tall ellipses). The system leaves these rows to
    // whatever memory held; here they get the innermost inset,
    // EllipseWidth / 2, the tip of the ellipse.
    int32_t UntracedRows = 0;
};

RoundRectRows TraceRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                             int32_t ellipseHeight);

}  // namespace imagesaver::region_detail
