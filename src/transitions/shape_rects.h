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

// On each axis the far edge is the right one for rows and the bottom one
// for columns, the near edge the left one and the top one.

// How the interlaced bands of one axis are laid. A band shape fills every
// other band first and then the ones between (two passes).
enum class BandMode : uint8_t {
    None = 0,         // no bands on this axis
    FromFar = 1,      // both passes from the far edge
    FromNear = 2,     // both passes from the near edge
    Comb = 3,         // every other band from the far edge, the ones between from the near edge, at once
    NearThenFar = 4,  // the first pass from the near edge, the second from the far edge
    FarThenNear = 5,  // the first pass from the far edge, the second from the near edge
};

// Where a torn (ragged) or sprayed edge comes from on one axis. A spray
// knows only None, FromFar and FromNear.
enum class EdgeMode : uint8_t {
    None = 0,
    FromFar = 1,
    FromNear = 2,
    FromCentre = 3,     // from the centre line outwards
    FromBothEdges = 4,  // from both edges inwards
};

// Interlaced 5-pixel rows (length A) and columns (length B); S is the
// distance at which first-pass bands snap to full length.
void BandRects(int32_t A, int32_t B, BandMode rowsMode, BandMode columnsMode, int32_t S, int32_t W, int32_t H,
               RectSink& out);

// 5-pixel strips whose ends are jittered at random: a torn edge.
void RaggedRects(int32_t A, int32_t B, EdgeMode rowsMode, EdgeMode columnsMode, int32_t W, int32_t H,
                 RandomGenerator& random, RectSink& out);

// A straight wipe preceded by a spray of squares, dense near the edge.
void SprayRects(int32_t A, int32_t B, EdgeMode rowsMode, EdgeMode columnsMode, int32_t W, int32_t H,
                RandomGenerator& random, RectSink& out);

// Squares on a grid, each present with a probability of `progress` percent.
void SpeckleRects(int32_t W, int32_t H, int progress, RandomGenerator& random, RectSink& out);

}  // namespace imagesaver
