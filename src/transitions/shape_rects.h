// The rectangles of the band, ragged, spray and speckle shapes, produced in
// the order the shapes define them (the random ones draw their numbers in
// that order). A shape is the union of its rectangles; each rectangle is
// taken as the system's CreateRectRgn takes it: corners put in order, an
// empty one adds nothing.
#pragma once

#include <cstdint>

#include "base/random.h"

namespace imagesaver {

class RectSink {
public:
    virtual ~RectSink() = default;
    virtual void Add(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};

// Interlaced 5-pixel rows (lengths A, modes 1..5, 0 = none) and columns
// (length B), filled in two passes or combed (mode 3); S is the distance at
// which first-pass bands snap to full length.
void BandRects(int32_t A, int32_t B, int rowsMode, int columnsMode, int32_t S, int32_t W, int32_t H, RectSink& out);

// 5-pixel strips whose ends are jittered at random: a torn edge. Modes:
// 1 from the right (bottom), 2 from the left (top), 3 from the centre line,
// 4 from both edges.
void RaggedRects(int32_t A, int32_t B, int rowsMode, int columnsMode, int32_t W, int32_t H, RandomGenerator& random,
                 RectSink& out);

// A straight wipe preceded by a spray of squares, dense near the edge.
// Modes: 1 from the right (bottom), 2 from the left (top).
void SprayRects(int32_t A, int32_t B, int rowsMode, int columnsMode, int32_t W, int32_t H, RandomGenerator& random,
                RectSink& out);

// Squares on a grid, each present with a probability of `progress` percent.
void SpeckleRects(int32_t W, int32_t H, int progress, RandomGenerator& random, RectSink& out);

}  // namespace imagesaver
