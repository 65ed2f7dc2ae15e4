// Daylight pictures: a sunrise over hills, the open sea, a mountain panorama.
#include "scenes.h"

#include "colour.h"
#include "ridge.h"
#include "scenery.h"
#include "shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

// A full turn in radians, so frequency values count whole waves across the picture width.
constexpr double tau = 2 * std::numbers::pi;

// One layer of rolling hills; drawHill fills below its wavy top edge, so later hills cover earlier
// ones.
struct Hill {
    double base;       // fraction of the height
    double amplitude;  // fraction of the height
    double frequency;  // waves across the picture
    double phase;
    Rgb colour;
};

void drawHill(Canvas& canvas, const Hill& hill)
{
    const double w = canvas.width();
    const double h = canvas.height();
    fillBelow(
        canvas,
        [&](double x) {
            const double u = x / w;
            // Two sines, the second 2.3 times faster, make the crest irregular. wave stays within
            // -1..1, so the edge lies within base ± amplitude of the height.
            const double wave = 0.65 * std::sin(tau * hill.frequency * u + hill.phase) +
                                0.35 * std::sin(tau * hill.frequency * 2.3 * u + hill.phase * 1.7);
            // Subtracting lifts the edge where the wave is positive, since y grows downwards.
            return h * (hill.base - hill.amplitude * wave);
        },
        hill.colour);
}

void drawSunRays(Canvas& canvas, Point sun, int count, Rgb colour)
{
    const double length = canvas.width() * 1.2;
    for (int i = 0; i < count; ++i) {
        // Angles between pi and 2*pi point upwards on a y-down canvas. With 14 rays each sits in
        // the middle of its pi/14 slot, so none lies flat along the horizon.
        const double angle = std::numbers::pi * (i + 0.5) / count + std::numbers::pi;
        // Half-width of each ray in radians; the far corners lie 1.2 widths away, so the rays run
        // off the canvas.
        const double spread = 0.035;
        fillTriangle(
            canvas, sun, {sun.x + length * std::cos(angle - spread), sun.y + length * std::sin(angle - spread)},
            {sun.x + length * std::cos(angle + spread), sun.y + length * std::sin(angle + spread)}, colour, 0.06);
    }
}

// Sparkles on the water: a sum of waves seen in perspective, brighter under the sun.
void drawWaves(Canvas& canvas, double horizon, double sunX)
{
    const double w = canvas.width();
    const double h = canvas.height();
    for (int y = static_cast<int>(horizon); y < canvas.height(); ++y) {
        // t runs from near 0 at the horizon to 1 at the bottom row; the 1e-3 floor keeps depth =
        // 1/t finite on the first row.
        const double t = std::max((y + 0.5 - horizon) / (h - horizon), 1e-3);  // 0 at the horizon
        const double depth = 1.0 / t;
        for (int x = 0; x < canvas.width(); ++x) {
            // Scaling by depth compresses the wave pattern near the horizon, giving the
            // perspective squeeze.
            const double across = (x + 0.5 - w / 2) / w * depth;
            const double height = 0.5 * std::sin(7 * across + 1.3 * depth) +
                                  0.3 * std::sin(-5 * across + 2.1 * depth + 1.0) +
                                  0.2 * std::sin(19 * across + 3.7 * depth);
            // The fifth power keeps only wave tops as crests; min(1, 4t) fades them out over the
            // first quarter below the horizon.
            const double crest = std::pow(std::max(0.0, height), 5) * std::min(1.0, t * 4);
            canvas.add(x, y, {255, 255, 255}, 0.45 * crest);
            // A Gaussian glitter column under the sun that widens towards the viewer: its scale is
            // 4% of the width at the horizon and 16% at the bottom.
            const double column = std::exp(-std::pow((x - sunX) / (w * 0.04 * (1 + 3 * t)), 2));
            canvas.add(x, y, {255, 230, 170}, 0.8 * column * std::pow(std::max(0.0, height), 2));
        }
    }
}

void drawSailboat(Canvas& canvas, Point waterline, double size)
{
    const Rgb hull{70, 40, 35};
    // The two triangles form a hull wider at deck level (±0.6 size) than at the waterline
    // (-0.4..+0.4 size).
    fillTriangle(canvas, {waterline.x - size * 0.6, waterline.y - size * 0.16},
                 {waterline.x + size * 0.6, waterline.y - size * 0.16}, {waterline.x + size * 0.4, waterline.y}, hull);
    fillTriangle(canvas, {waterline.x - size * 0.6, waterline.y - size * 0.16}, {waterline.x + size * 0.4, waterline.y},
                 {waterline.x - size * 0.4, waterline.y}, hull);
    // The mast rises from the deck to 1.25*size; the white mainsail sits right of it and the
    // smaller red sail left.
    strokeSegment(canvas, {waterline.x, waterline.y - size * 0.16}, {waterline.x, waterline.y - size * 1.25},
                  std::max(1.0, size * 0.03), {90, 60, 50});
    fillTriangle(canvas, {waterline.x + size * 0.04, waterline.y - size * 1.2},
                 {waterline.x + size * 0.04, waterline.y - size * 0.24},
                 {waterline.x + size * 0.55, waterline.y - size * 0.24}, {250, 248, 240});
    fillTriangle(canvas, {waterline.x - size * 0.04, waterline.y - size * 1.0},
                 {waterline.x - size * 0.04, waterline.y - size * 0.24},
                 {waterline.x - size * 0.45, waterline.y - size * 0.24}, {225, 70, 60});
}

}  // namespace

Canvas paintSunrise(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    const double horizon = h * 0.62;
    // The sky is painted 5% past the horizon; the hill layers drawn later paint over the rows
    // below it.
    fillVertical(canvas,
                 Gradient{{0.0, {36, 32, 96}}, {0.45, {146, 68, 132}}, {0.78, {240, 118, 104}}, {1.0, {255, 198, 120}}},
                 0, horizon + h * 0.05);
    // The sun's centre sits just below the horizon line, so the hills drawn afterwards cut across
    // its disc.
    const Point sun{w * 0.5, horizon + h * 0.01};
    const double radius = h * 0.12;
    drawSunRays(canvas, sun, 14, {255, 226, 160});
    addGlow(canvas, sun, radius * 2.4, {255, 160, 80}, 0.55);
    // Pink streaks: x and y as fractions of the picture, then a width fraction whose ellipse
    // height is 9% of that fraction of the picture height.
    for (const auto& [u, v, size] : std::array<std::array<double, 3>, 4>{
             {{0.18, 0.20, 0.16}, {0.30, 0.27, 0.10}, {0.78, 0.15, 0.20}, {0.90, 0.31, 0.12}}}) {
        fillEllipse(canvas, {w * u, h * v}, w * size, h * size * 0.09, {255, 160, 170}, 0.35);
    }
    // Order matters: glow and streaks first, then the disc over them, then hills from the farthest
    // (highest base) to the nearest.
    fillCircle(canvas, sun, radius, {255, 238, 176});
    drawHill(canvas, {0.60, 0.035, 1.3, 0.6, {132, 80, 128}});
    drawHill(canvas, {0.68, 0.050, 1.1, 2.2, {86, 88, 118}});
    drawHill(canvas, {0.78, 0.060, 0.8, 4.0, {48, 82, 72}});
    drawHill(canvas, {0.90, 0.050, 0.6, 1.1, {26, 52, 40}});
    for (const auto& [u, v] :
         std::array<std::array<double, 2>, 4>{{{0.26, 0.40}, {0.30, 0.36}, {0.33, 0.42}, {0.66, 0.30}}}) {
        drawBird(canvas, {w * u, h * v}, h * 0.03, {50, 30, 60});
    }
    return canvas;
}

Canvas paintOcean(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    const double horizon = h * 0.48;
    // The sky gradient stops at the horizon, where the sea gradient takes over.
    fillVertical(canvas, Gradient{{0.0, {52, 128, 210}}, {1.0, {196, 228, 248}}}, 0, horizon);
    const Point sun{w * 0.74, h * 0.17};
    addGlow(canvas, sun, h * 0.12, {255, 240, 200}, 0.6);
    fillCircle(canvas, sun, h * 0.055, {255, 252, 228});
    drawCloud(canvas, {w * 0.22, h * 0.16}, w * 0.28, {255, 255, 255}, 0.95);
    drawCloud(canvas, {w * 0.52, h * 0.30}, w * 0.18, {250, 250, 255}, 0.9);
    drawCloud(canvas, {w * 0.93, h * 0.36}, w * 0.14, {248, 248, 255}, 0.85);
    // A distant island on the horizon.
    fillEllipse(canvas, {w * 0.12, horizon}, w * 0.09, h * 0.025, {40, 90, 80});
    // The sea is painted after the island, covering the island's lower half so only a hump shows
    // above the horizon.
    fillVertical(canvas, Gradient{{0.0, {44, 126, 170}}, {0.4, {18, 82, 138}}, {1.0, {6, 40, 92}}}, horizon, h);
    // Wave light is added on top of the sea fill, with its glitter column centred under the sun.
    drawWaves(canvas, horizon, sun.x);
    // The boat is drawn last, over the sparkles.
    drawSailboat(canvas, {w * 0.34, h * 0.66}, h * 0.13);
    return canvas;
}

Canvas paintMountains(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    // The sky stops at 0.8 of the height; even the farthest ridge's lowest edge, at 0.55, lies
    // above that.
    fillVertical(canvas, Gradient{{0.0, {84, 116, 190}}, {0.55, {226, 168, 178}}, {1.0, {255, 212, 160}}}, 0, h * 0.8);
    const Point sun{w * 0.68, h * 0.40};
    addGlow(canvas, sun, h * 0.2, {255, 220, 170}, 0.5);
    fillCircle(canvas, sun, h * 0.08, {255, 244, 214});
    constexpr int layers = 5;
    const Rgb far{176, 150, 196};
    const Rgb near{34, 30, 66};
    for (int i = 0; i < layers; ++i) {
        // depth runs 0 to 1 over the five layers, blending colour from far to near. Each later
        // layer sits lower with a smaller amplitude and covers the earlier ones.
        const double depth = static_cast<double>(i) / (layers - 1);
        // A distinct seed per layer (17, 7936, 15855, ...) makes the ridges differ yet repeat on
        // every run. Each has 2^8+1 = 257 points, and roughness rises by 0.04 per layer.
        const Ridge ridge(17u + static_cast<std::uint32_t>(i) * 7919u, 8, 0.52 + 0.04 * i);
        const double base = h * (0.55 + 0.11 * i);
        const double amplitude = h * (0.34 - 0.04 * i);
        // Ridge heights are 0..1, so layer i's edge stays between base - amplitude and base.
        fillBelow(
            canvas, [&](double x) { return base - amplitude * ridge(x / w); }, mix(far, near, depth));
    }
    for (const auto& [u, v] : std::array<std::array<double, 2>, 3>{{{0.20, 0.22}, {0.23, 0.18}, {0.25, 0.25}}}) {
        drawBird(canvas, {w * u, h * v}, h * 0.035, {60, 50, 80});
    }
    return canvas;
}

}  // namespace demo
