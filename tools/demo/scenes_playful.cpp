// Playful pictures: balloons in the sky, rainbow rings, a sphere on a checkerboard.
#include "scenes.h"

#include "colour.h"
#include "scenery.h"
#include "shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

// Its position and size are fractions of the canvas, so the same layout scales with any picture
// size. hue goes to hsv unchanged.
struct Balloon {
    double u, v;  // centre as fractions of width and height
    double size;  // radius as a fraction of the width
    double hue;
};

// Draws a wavy line straight down from `from` as 16 straight pieces. x swings through one full
// sine period with an amplitude of 6% of the length, so the string ends directly below where it
// starts.
void drawString(Canvas& canvas, Point from, double length, double width)
{
    constexpr int pieces = 16;
    Point previous = from;
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const Point next{from.x + length * 0.06 * std::sin(t * 2 * std::numbers::pi), from.y + length * t};
        strokeSegment(canvas, previous, next, width, {90, 90, 100});
        previous = next;
    }
}

void drawBalloon(Canvas& canvas, const Balloon& balloon)
{
    // A width of 800 with size 0.1 gives rx 80, ry 94.4, a string 245.44 long and a string width
    // of 2.
    const double rx = canvas.width() * balloon.size;
    const double ry = rx * 1.18;
    const Point centre{canvas.width() * balloon.u, canvas.height() * balloon.v};
    const Point knot{centre.x, centre.y + ry};
    // The string is drawn first so the knot and body paint over its top.
    drawString(canvas, {knot.x, knot.y + rx * 0.12}, ry * 2.6, std::max(1.0, rx * 0.025));
    const Rgb body = hsv(balloon.hue, 0.82, 0.95);
    fillTriangle(canvas, {knot.x, knot.y - rx * 0.05}, {knot.x - rx * 0.1, knot.y + rx * 0.14},
                 {knot.x + rx * 0.1, knot.y + rx * 0.14}, hsv(balloon.hue, 0.9, 0.7));
    // A darker full ellipse is laid down first. The lighter body on top is smaller and shifted up
    // and left, which leaves a darker rim about 0.14 rx wide on the right and 0.12 ry at the
    // bottom.
    fillEllipse(canvas, centre, rx, ry, hsv(balloon.hue, 0.9, 0.72));
    fillEllipse(canvas, {centre.x - rx * 0.06, centre.y - ry * 0.05}, rx * 0.92, ry * 0.93, body);
    fillEllipse(canvas, {centre.x - rx * 0.35, centre.y - ry * 0.4}, rx * 0.22, ry * 0.3, {255, 255, 255}, 0.45);
}

// Lambert-shaded ball lit from the upper left, with a white highlight.
void drawSphere(Canvas& canvas, Point centre, double radius, Rgb colour)
{
    const double lx = -0.45;
    const double ly = -0.55;
    // Makes the light vector unit length: 0.2025 + 0.3025 leaves lz = sqrt(0.495) ≈ 0.70.
    const double lz = std::sqrt(1 - lx * lx - ly * ly);
    const int x0 = std::max(0, static_cast<int>(centre.x - radius - 1));
    const int x1 = std::min(canvas.width(), static_cast<int>(centre.x + radius + 2));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius - 1));
    const int y1 = std::min(canvas.height(), static_cast<int>(centre.y + radius + 2));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double nx = (x + 0.5 - centre.x) / radius;
            const double ny = (y + 0.5 - centre.y) / radius;
            const double r2 = nx * nx + ny * ny;
            // Pixels inside the rim by more than half a pixel get 1, and pixels outside by more
            // than half a pixel get 0. With radius 100, a pixel centre at 1.003 radii gets 0.2.
            const double edge = std::clamp((1.0 - std::sqrt(r2)) * radius + 0.5, 0.0, 1.0);
            if (edge <= 0) {
                continue;
            }
            // Rim pixels slightly outside the circle still get partial coverage, so nz is clamped
            // rather than left as the square root of a negative.
            const double nz = std::sqrt(std::max(0.0, 1 - r2));
            const double light = std::max(0.0, nx * lx + ny * ly + nz * lz);
            // The exponent 40 keeps the highlight tight: light 0.9 gives only about 0.015.
            const double shine = std::pow(light, 40);
            // The 0.25 floor in the weight keeps faces turned away from the light at a quarter of
            // the shading rather than black.
            const Rgb lit = mix(mix({0, 0, 0}, colour, 0.25 + 0.75 * light), {255, 255, 255}, shine);
            canvas.blend(x, y, lit, edge);
        }
    }
}

}  // namespace

Canvas paintBalloons(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    // Layers go back to front: sky, clouds, the lighter far hill, the darker near hill, then the
    // balloons over everything.
    fillVertical(canvas, Gradient{{0.0, {48, 132, 220}}, {1.0, {186, 224, 250}}}, 0, h);
    drawCloud(canvas, {w * 0.25, h * 0.12}, w * 0.45, {255, 255, 255}, 0.9);
    drawCloud(canvas, {w * 0.85, h * 0.42}, w * 0.35, {255, 255, 255}, 0.8);
    // The far hill's top swings between 0.83 and 0.89 of the height.
    fillBelow(canvas, [&](double x) { return h * (0.86 - 0.03 * std::sin(x / w * 5 + 0.3)); }, {110, 180, 80});
    fillBelow(canvas, [&](double x) { return h * (0.92 - 0.025 * std::sin(x / w * 7 + 2.0)); }, {70, 145, 60});
    // Array order is drawing order, so later balloons cover earlier ones where they overlap.
    constexpr std::array balloons{
        Balloon{0.78, 0.14, 0.07, 200}, Balloon{0.15, 0.42, 0.08, 50},  Balloon{0.62, 0.36, 0.10, 130},
        Balloon{0.30, 0.24, 0.12, 0},   Balloon{0.80, 0.58, 0.11, 280}, Balloon{0.45, 0.50, 0.13, 25},
        Balloon{0.20, 0.66, 0.10, 320},
    };
    for (const Balloon& balloon : balloons) {
        drawBalloon(canvas, balloon);
    }
    return canvas;
}

Canvas paintRings(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    fillVertical(canvas, Gradient{{0.0, {30, 14, 52}}, {1.0, {8, 6, 22}}}, 0, h);
    const Point centre{w * 0.5, h * 0.42};
    const double step = h * 0.045;
    // Each ring is 0.78 of a step thick, which leaves a 0.22-step gap of background. With height
    // 600 the step is 27, so ring 11 spans radii 310.5 to 331.56, and the hue moves 30 per ring.
    for (int ring = 11; ring >= 0; --ring) {
        const double inner = step * (ring + 0.5);
        fillRing(canvas, centre, inner, inner + step * 0.78, hsv(ring * 30.0, 0.85, 1.0));
    }
    // Ring 0's hole has radius 0.5 step, and this disc of 0.35 step leaves a dark gap around it.
    fillCircle(canvas, centre, step * 0.35, {255, 255, 255});
    return canvas;
}

Canvas paintChecker(int width, int height)
{
    Canvas canvas(width, height);
    constexpr int squares = 8;
    const double cw = static_cast<double>(width) / squares;
    const double ch = static_cast<double>(height) / squares;
    for (int row = 0; row < squares; ++row) {
        for (int column = 0; column < squares; ++column) {
            // t runs from 0 at the top-left square to 1 at the bottom-right, where row + column =
            // 14, so both colours shift along the diagonal.
            const double t = (row + column) / (2.0 * (squares - 1));
            const Rgb dark = mix({214, 52, 70}, {40, 70, 190}, t);
            const Rgb light = mix({252, 238, 214}, {226, 236, 252}, t);
            // Cells can have fractional sizes. fillRect's partial edge coverage blends the two
            // neighbouring cells at a shared boundary.
            fillRect(canvas, {column * cw, row * ch}, {(column + 1) * cw, (row + 1) * ch},
                     (row + column) % 2 == 0 ? light : dark);
        }
    }
    const Point centre{width * 0.5, height * 0.42};
    const double radius = std::min(width, height) * 0.22;
    // The shadow sits below and to the right of the ball and is drawn before it at 0.35 alpha. At
    // 800x600 the radius is 132, so the shadow is centred at (833 × 0.5 + 33, 390.6) with radii
    // 125.4 by about 37.
    fillEllipse(canvas, {centre.x + radius * 0.25, centre.y + radius * 1.05}, radius * 0.95, radius * 0.28, {0, 0, 0},
                0.35);
    drawSphere(canvas, centre, radius, {255, 190, 40});
    return canvas;
}

}  // namespace demo
