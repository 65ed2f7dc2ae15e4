/*
 * Colour arithmetic for the painters: linear mixing, HSV to RGB, and gradients that find the two
 * stops around a position and mix between them. Every result passes through channel, which rounds
 * and clamps to 0..255.
 */
#include "colour.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demo {

namespace {

std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

Rgb mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t)};
}

Rgb hsv(double hueDegrees, double saturation, double value)
{
    // The double fmod wraps any hue, negative ones included, into 0..360 before splitting it into
    // six sectors; -90 becomes 270, so h is 4.5.
    const double h = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = value - c;
    double r = 0;
    double g = 0;
    double b = 0;
    // The whole part of h picks the sector; h is below 6, so default covers sector 5. Hue 120 at
    // full saturation and value gives h = 2, c = 1, x = 0: pure green.
    switch (static_cast<int>(h)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    return {channel((r + m) * 255.0), channel((g + m) * 255.0), channel((b + m) * 255.0)};
}

Gradient::Gradient(std::initializer_list<ColourStop> stops) : stops_(stops)
{
    if (stops_.empty()) {
        throw std::invalid_argument("gradient needs at least one stop");
    }
}

Rgb Gradient::operator()(double t) const
{
    // Positions at or below the first stop, like those past the last, take the end colours.
    if (t <= stops_.front().at) {
        return stops_.front().colour;
    }
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const ColourStop& lo = stops_[i - 1];
        const ColourStop& hi = stops_[i];
        if (t <= hi.at) {
            const double span = hi.at - lo.at;
            // Two stops at the same position give a hard step to the later colour; otherwise a t a
            // quarter of the way across the span mixes a quarter of the way.
            return span <= 0.0 ? hi.colour : mix(lo.colour, hi.colour, (t - lo.at) / span);
        }
    }
    return stops_.back().colour;
}

}  // namespace demo
