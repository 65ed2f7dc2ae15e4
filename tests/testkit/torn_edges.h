// Torn edges as test data, as the ragged shapes of the transitions make them:
// columns from the top and the bottom and rows from the left and the right,
// each `thick` wide every 5 pixels (overlapping when thicker), of random
// lengths up to a little past the middle, reaching past every edge of a
// w x h picture.
#pragma once

#include <random>
#include <vector>

#include "base/geometry.h"

namespace imagesaver::testing {

inline std::vector<Rect> TornEdges(int32_t w, int32_t h, int32_t thick, std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> down(0, h / 2 + 2), across(0, w / 2 + 2);
    std::vector<Rect> rects;
    for (int32_t x = -7; x < w + 7; x += 5) {
        rects.push_back({x, -3, x + thick, down(rng)});
        rects.push_back({x, h - down(rng), x + thick, h + 3});
    }
    for (int32_t y = -7; y < h + 7; y += 5) {
        rects.push_back({-3, y, across(rng), y + thick});
        rects.push_back({w - across(rng), y, w + 3, y + thick});
    }
    return rects;
}

}  // namespace imagesaver::testing
