#pragma once

#include "canvas.h"
#include "shapes.h"

#include <cstdint>

namespace demo {

// Pieces of scenery shared by several pictures.

// A puffy cloud made of overlapping circles; size is its rough width.
void drawCloud(Canvas& canvas, Point centre, double size, Rgb colour, double alpha);

// Scatters count stars over the rows above horizon, from a fixed seed.
void drawStars(Canvas& canvas, std::uint32_t seed, int count, double horizon);

// A flying bird seen from afar: a small "v" of two strokes.
void drawBird(Canvas& canvas, Point centre, double span, Rgb colour);

}  // namespace demo
