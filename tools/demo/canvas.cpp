/*
 * Keeps a packed top-down RGB picture and paints single pixels into it three ways: set overwrites,
 * blend mixes towards a colour by opacity, and add brightens with saturation. All three ignore
 * coordinates outside the picture, while at does no such check.
 */
#include "canvas.h"

#include <algorithm>
#include <stdexcept>

namespace demo {

namespace {

// Rounds a non-negative channel value, clipping at white.
std::uint8_t saturate(double value) { return static_cast<std::uint8_t>(std::min(value + 0.5, 255.0)); }

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("canvas size must be positive");
    }
    // Three bytes per pixel, filled in R, G, B order to match offset.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < bytes_.size(); i += 3) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
    }
}

Rgb Canvas::at(int x, int y) const
{
    const std::size_t i = offset(x, y);
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void Canvas::set(int x, int y, Rgb colour)
{
    if (!contains(x, y)) {
        return;
    }
    const std::size_t i = offset(x, y);
    bytes_[i] = colour.r;
    bytes_[i + 1] = colour.g;
    bytes_[i + 2] = colour.b;
}

void Canvas::blend(int x, int y, Rgb colour, double alpha)
{
    if (!contains(x, y) || alpha <= 0.0) {
        return;
    }
    // Full opacity is a plain overwrite; zero or less was already turned away above.
    if (alpha >= 1.0) {
        set(x, y, colour);
        return;
    }
    // A convex mix of two bytes stays within 0..255, so rounding is all it needs.
    std::uint8_t* p = bytes_.data() + offset(x, y);
    // Mixing 100 towards 200 at alpha 0.25 gives 100 + 25 + 0.5, stored as 125.
    p[0] = static_cast<std::uint8_t>(p[0] + (colour.r - p[0]) * alpha + 0.5);
    p[1] = static_cast<std::uint8_t>(p[1] + (colour.g - p[1]) * alpha + 0.5);
    p[2] = static_cast<std::uint8_t>(p[2] + (colour.b - p[2]) * alpha + 0.5);
}

void Canvas::add(int x, int y, Rgb colour, double amount)
{
    if (!contains(x, y) || amount <= 0.0) {
        return;
    }
    std::uint8_t* p = bytes_.data() + offset(x, y);
    p[0] = saturate(p[0] + colour.r * amount);
    p[1] = saturate(p[1] + colour.g * amount);
    p[2] = saturate(p[2] + colour.b * amount);
}

}  // namespace demo
