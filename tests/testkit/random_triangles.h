// Random sets of triangles for the union tests, with the awkward cases mixed
// in: collinear (no area), thin, and triangles sharing a neighbour's edge.
#pragma once

#include <random>
#include <vector>

#include "graphics/region/region.h"

namespace imagesaver::testing {

inline std::vector<RegionTriangle> RandomTriangleSet(std::mt19937& rng, int32_t range, int minCount)
{
    std::uniform_int_distribution<int32_t> coordinate(-range, range), count(minCount, 12), shape(0, 4);
    std::vector<RegionTriangle> triangles;
    for (int n = count(rng); n > 0; --n) {
        RegionTriangle t{{{coordinate(rng), coordinate(rng)},
                          {coordinate(rng), coordinate(rng)},
                          {coordinate(rng), coordinate(rng)}}};
        switch (shape(rng)) {
            case 0:
                t[2] = {2 * t[1].X - t[0].X, 2 * t[1].Y - t[0].Y};
                break;  // collinear
            case 1:
                t[2] = {t[1].X + 1, t[1].Y + range / 3};
                break;  // thin
            case 2:     // a neighbour's edge
                if (!triangles.empty()) t[0] = triangles.back()[2], t[1] = triangles.back()[1];
                break;
            default:
                break;
        }
        triangles.push_back(t);
    }
    return triangles;
}

}  // namespace imagesaver::testing
