#pragma once

#include "canvas.h"
#include "colour.h"

#include <functional>

namespace demo {

// Shape drawing on a Canvas. Coordinates are in pixels with (0, 0) at the top-left
// corner of the top-left pixel; edges are anti-aliased.

struct Point {
    double x;
    double y;
};

// Fills rows [top, bottom) with gradient(0) at the top through gradient(1) at the bottom.
void fillVertical(Canvas& canvas, const Gradient& gradient, double top, double bottom);

void fillRect(Canvas& canvas, Point topLeft, Point bottomRight, Rgb colour, double alpha = 1.0);

void fillEllipse(Canvas& canvas, Point centre, double rx, double ry, Rgb colour, double alpha = 1.0);

inline void fillCircle(Canvas& canvas, Point centre, double radius, Rgb colour, double alpha = 1.0)
{
    fillEllipse(canvas, centre, radius, radius, colour, alpha);
}

void fillRing(Canvas& canvas, Point centre, double inner, double outer, Rgb colour, double alpha = 1.0);

void fillTriangle(Canvas& canvas, Point a, Point b, Point c, Rgb colour, double alpha = 1.0);

void strokeSegment(Canvas& canvas, Point a, Point b, double width, Rgb colour, double alpha = 1.0);

// Adds a soft round light: strength * exp(-(d / radius)^2).
void addGlow(Canvas& canvas, Point centre, double radius, Rgb colour, double strength);

// Fills everything below the curve y = edge(x), e.g. a hill or a mountain ridge.
void fillBelow(Canvas& canvas, const std::function<double(double)>& edge, Rgb colour, double alpha = 1.0);

}  // namespace demo
