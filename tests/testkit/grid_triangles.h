// The triangle grid of the transitions as test data: 10 x 10 triangles, one
// per cell of a W x H picture, each w/5 wide at `progress` percent.
#pragma once

#include <vector>

#include "graphics/region/region.h"

namespace imagesaver::testing {

inline std::vector<RegionTriangle> GridTriangles(int32_t W, int32_t H, int progress)
{
    const int32_t w5 = W * progress / 100 / 5, t = w5 * H / W;
    std::vector<RegionTriangle> grid;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            const int32_t x = W * j / 10, y = H * i / 10;
            grid.push_back({{{x, y}, {x + w5, y}, {x, y + t}}});
        }
    return grid;
}

}  // namespace imagesaver::testing
