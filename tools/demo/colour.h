#pragma once

#include "canvas.h"

#include <initializer_list>
#include <vector>

namespace demo {

// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

// Hue in degrees, saturation and value in 0..1.
Rgb hsv(double hueDegrees, double saturation, double value);

struct ColourStop {
    double at;
    Rgb colour;
};

// A piecewise-linear colour ramp over stops sorted by position.
class Gradient {
public:
    Gradient(std::initializer_list<ColourStop> stops);
    Rgb operator()(double t) const;

private:
    std::vector<ColourStop> stops_;
};

}  // namespace demo
