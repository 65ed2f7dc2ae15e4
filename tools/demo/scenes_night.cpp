// Night pictures: a city skyline by a river, and northern lights over a forest.
#include "scenes.h"

#include "colour.h"
#include "ridge.h"
#include "rng.h"
#include "scenery.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

constexpr double tau = 2 * std::numbers::pi;

// Style for one row of buildings; each height is drawn uniformly between minHeight and maxHeight.
struct Skyline {
    double minHeight;  // fractions of the picture height
    double maxHeight;
    Rgb wall;
    Rgb light;
    double litShare;  // how many windows are lit
};

void drawWindows(Canvas& canvas, Rng& rng, Point topLeft, Point bottomRight, const Skyline& style)
{
    // The window grid scales with picture height: cells are 1.8% of it and panes 55% of a cell.
    // Columns step 0.9 cell, and both loops stop before a pane would cross the building edge.
    const double cell = canvas.height() * 0.018;
    const double pane = cell * 0.55;
    for (double y = topLeft.y + cell * 0.7; y + pane < bottomRight.y; y += cell) {
        for (double x = topLeft.x + cell * 0.5; x + pane < bottomRight.x - cell * 0.3; x += cell * 0.9) {
            // litShare is the chance each window is lit. Every window takes one draw, plus two
            // more when lit, so later values from the stream depend on which windows lit up.
            if (rng.unit() < style.litShare) {
                const Rgb glow = mix(style.light, {255, 250, 230}, rng.unit() * 0.5);
                fillRect(canvas, {x, y}, {x + pane * 0.8, y + pane}, glow, 0.6 + 0.4 * rng.unit());
            }
        }
    }
}

void drawSkyline(Canvas& canvas, std::uint32_t seed, double ground, const Skyline& style)
{
    Rng rng(seed);
    const double w = canvas.width();
    const double h = canvas.height();
    // Starts slightly left of 0 so the first building runs off the left edge; the loop stops once
    // a building starts at or past the right edge, so the last one can overhang it.
    double x = -rng.range(0, w * 0.03);
    while (x < w) {
        const double width = w * rng.range(0.035, 0.08);
        const double top = ground - h * rng.range(style.minHeight, style.maxHeight);
        fillRect(canvas, {x, top}, {x + width, ground}, style.wall);
        // Each optional feature takes its draw whether or not it is drawn, keeping the draw order
        // fixed.
        if (rng.unit() < 0.3) {  // a narrower top storey
            fillRect(canvas, {x + width * 0.25, top - h * 0.04}, {x + width * 0.75, top}, style.wall);
        }
        if (rng.unit() < 0.2) {  // a mast with a warning light
            strokeSegment(canvas, {x + width / 2, top}, {x + width / 2, top - h * 0.08}, h * 0.003, style.wall);
            // The mast light is drawn as a small red glow at the mast tip.
            addGlow(canvas, {x + width / 2, top - h * 0.08}, h * 0.006, {255, 60, 50}, 0.9);
        }
        // The same rng carries on through the windows, so the next building's size depends on how
        // many windows this one had.
        drawWindows(canvas, rng, {x, top}, {x + width, ground}, style);
        x += width + w * rng.range(0.0, 0.012);
    }
}

// Mirrors everything above the waterline into the river, darker and rippled.
void reflect(Canvas& canvas, double waterline, Rgb water)
{
    const int line = static_cast<int>(waterline);
    for (int y = line; y < canvas.height(); ++y) {
        const int source = 2 * line - y - 1;
        const double depth = static_cast<double>(y - line) / (canvas.height() - line);
        // Ripple shift in whole pixels: a fast wave whose amplitude grows from 2 to 8 pixels with
        // depth, plus a slow 2-pixel wobble.
        const int shift = static_cast<int>(std::lround((2 + 6 * depth) * std::sin(y * 0.31) + 2 * std::sin(y * 0.07)));
        for (int x = 0; x < canvas.width(); ++x) {
            const int sx = std::clamp(x + shift, 0, canvas.width() - 1);
            // Source rows stay above the line while rows are written below it, so reflected pixels
            // are never read back. max(source, 0) makes rows further below than the sky is tall
            // read row 0. The water tint grows from 30% at the line to nearly 70% at the bottom.
            canvas.set(x, y, mix(canvas.at(sx, std::max(source, 0)), water, 0.3 + 0.4 * depth));
        }
    }
}

void drawMoon(Canvas& canvas, Point centre, double radius)
{
    // Glow first, then the disc, then three slightly darker craters at 80% alpha.
    addGlow(canvas, centre, radius * 2.2, {150, 160, 220}, 0.35);
    fillCircle(canvas, centre, radius, {246, 242, 220});
    fillCircle(canvas, {centre.x - radius * 0.3, centre.y - radius * 0.2}, radius * 0.22, {222, 216, 196}, 0.8);
    fillCircle(canvas, {centre.x + radius * 0.35, centre.y + radius * 0.1}, radius * 0.16, {222, 216, 196}, 0.8);
    fillCircle(canvas, {centre.x - radius * 0.05, centre.y + radius * 0.45}, radius * 0.12, {226, 220, 200}, 0.8);
}

// One curtain of light: sharp lower hem, long fade upwards, vertical rays.
struct Curtain {
    double hem;        // fraction of the height
    double sway;       // fraction of the height
    double frequency;  // swings across the picture
    double phase;
    double strength;
};

struct CurtainColumn {
    double hem;   // y of the lower hem
    double peak;  // brightness at the hem
};

CurtainColumn curtainColumn(const Curtain& curtain, double u, double h)
{
    // Two sines at the curtain's frequency sway the hem within ±sway of its base fraction.
    const double swing =
        0.7 * std::sin(tau * curtain.frequency * u + curtain.phase) + 0.3 * std::sin(tau * curtain.frequency * 2.9 * u);
    // Fine vertical streaks at 31 and 73 cycles per width. With the other factor, rays is between
    // 0.44 and 1.0, and fold between 0.2 and 1.0.
    const double rays = 0.72 + 0.18 * std::sin(tau * 31 * u + curtain.phase) + 0.1 * std::sin(tau * 73 * u);
    const double fold = 0.6 + 0.4 * std::sin(tau * 2.2 * u + curtain.phase * 2);
    return {h * (curtain.hem + curtain.sway * swing), curtain.strength * rays * fold};
}

void drawCurtain(Canvas& canvas, const Curtain& curtain, double skyBottom)
{
    const double h = canvas.height();
    const Rgb low{70, 255, 150};
    const Rgb high{170, 80, 230};
    const double rise = h * 0.12;      // fade length above the hem
    const double hemEdge = h * 0.015;  // fade width below the hem
    constexpr double faintest = 0.004;
    for (int x = 0; x < canvas.width(); ++x) {
        const CurtainColumn column = curtainColumn(curtain, x / static_cast<double>(canvas.width()), h);
        // Visit only the rows where the light is bright enough to show.
        const double reach = std::log(std::max(column.peak, faintest) / faintest);
        const int top = std::max(0, static_cast<int>(column.hem - rise * reach));
        // Below the hem the Gaussian fade reaches faintest at hemEdge*sqrt(reach); skyBottom caps
        // the column so no light lands on the ground.
        const int bottom =
            std::min(static_cast<int>(skyBottom), static_cast<int>(column.hem + hemEdge * std::sqrt(reach)) + 1);
        for (int y = top; y < bottom; ++y) {
            const double above = column.hem - (y + 0.5);
            const double glow = above >= 0 ? std::exp(-above / rise) : std::exp(-std::pow(above / hemEdge, 2));
            // Colour moves from green at the hem towards purple at 0.35 of the height above it.
            canvas.add(x, y, mix(low, high, above / (h * 0.35)), column.peak * glow);
        }
    }
}

void drawPines(Canvas& canvas, std::uint32_t seed, double ground, Rgb colour)
{
    Rng rng(seed);
    const double h = canvas.height();
    // Trees are 1.2% to 3% of the height apart and start and end 2% outside the edges, so the row
    // runs off both sides.
    for (double x = -h * 0.02; x < canvas.width() + h * 0.02; x += h * rng.range(0.012, 0.03)) {
        const double tall = h * rng.range(0.06, 0.14);
        const double half = tall * 0.22;
        for (int tier = 0; tier < 3; ++tier) {
            // Three overlapping tiers, each a quarter of the tree lower and wider than the last; a
            // trunk reaches one pixel below the ground line.
            const double top = ground - tall + tier * tall * 0.25;
            const double bottom = top + tall * 0.5;
            const double spread = half * (0.6 + 0.3 * tier);
            fillTriangle(canvas, {x, top}, {x - spread, bottom}, {x + spread, bottom}, colour);
        }
        fillRect(canvas, {x - half * 0.12, ground - tall * 0.1}, {x + half * 0.12, ground + 1}, colour);
    }
    // Solid ground from the tree line to the bottom edge.
    fillRect(canvas, {0, ground}, {static_cast<double>(canvas.width()), h}, colour);
}

}  // namespace

Canvas paintCity(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    const double waterline = h * 0.74;
    // Sky to the waterline; stars only down to 0.55 of the height.
    fillVertical(canvas, Gradient{{0.0, {8, 10, 34}}, {0.6, {36, 32, 84}}, {1.0, {110, 62, 112}}}, 0, waterline);
    drawStars(canvas, 7, 260, h * 0.55);
    drawMoon(canvas, {w * 0.80, h * 0.18}, h * 0.07);
    // The far row goes first: taller, paler and with few lit windows. The darker, warmly lit near
    // row covers it, and reflect runs last so it mirrors both rows and the sky.
    drawSkyline(canvas, 21, waterline, {0.25, 0.55, {46, 42, 86}, {150, 140, 170}, 0.12});
    drawSkyline(canvas, 42, waterline, {0.12, 0.38, {16, 16, 34}, {255, 208, 112}, 0.34});
    reflect(canvas, waterline, {6, 8, 26});
    return canvas;
}

Canvas paintAurora(int width, int height)
{
    Canvas canvas(width, height);
    const double w = width;
    const double h = height;
    const double skyBottom = h * 0.84;
    fillVertical(canvas, Gradient{{0.0, {3, 6, 20}}, {0.7, {10, 28, 48}}, {1.0, {24, 62, 72}}}, 0, skyBottom);
    // The stars' haze fade is measured against skyBottom, so they dim towards the hills.
    drawStars(canvas, 99, 700, skyBottom);
    drawCurtain(canvas, {0.42, 0.09, 0.9, 0.4, 0.85}, skyBottom);
    drawCurtain(canvas, {0.26, 0.06, 1.4, 2.5, 0.45}, skyBottom);
    // A ridge of 2^9+1 points from seed 5. Its edge lies between 0.58 and 0.76 of the height,
    // above the sky's 0.84 limit.
    const Ridge ridge(5, 9, 0.5);
    fillBelow(canvas, [&](double x) { return h * 0.76 - h * 0.18 * ridge(x / w); }, {22, 30, 48});
    // Pines stand on 0.86 of the height, just below where the sky and curtains stop.
    drawPines(canvas, 3, h * 0.86, {4, 10, 14});
    return canvas;
}

}  // namespace demo
