/*
 * Anti-aliased shape rasterisers for a Canvas. Each function clips the shape's bounds to a pixel
 * box, estimates how much of each pixel the shape covers, and blends the colour at alpha times
 * that coverage. Coverage comes from a signed distance through coverage() for ellipses, rings and
 * strokes, from exact interval overlap for rectangles, and from sampling for triangles and for
 * fillBelow's curve. fillVertical overwrites pixels with set and addGlow adds light, so only those
 * two do not blend. The functions keep no shared state, so the only order that matters is the
 * order of painting.
 */
#include "shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace demo {

namespace {

struct Box {
    int x0, y0, x1, y1;  // half-open pixel range, clipped to the canvas
};

// Floors the left and top edges and ceils the right and bottom edges plus one, so the pixel an
// edge falls in is always visited. For example, left 2.3 and right 5.0 give x from 2 up to 6,
// exclusive. A shape lying fully off the canvas gives an empty box, and the callers' loops then do
// not run.
Box clippedBox(const Canvas& canvas, double left, double top, double right, double bottom)
{
    return {std::max(0, static_cast<int>(std::floor(left))), std::max(0, static_cast<int>(std::floor(top))),
            std::min(canvas.width(), static_cast<int>(std::ceil(right)) + 1),
            std::min(canvas.height(), static_cast<int>(std::ceil(bottom)) + 1)};
}

// The signed distance is in pixels from the pixel centre and is negative inside the shape. It
// becomes a linear one-pixel ramp: -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
double coverage(double signedDistance) { return std::clamp(0.5 - signedDistance, 0.0, 1.0); }

// Length of [lo, hi] inside the pixel span [pixel, pixel + 1]. For example, lo 2.3 and hi 5 give
// 0.7 for pixel 2, 1 for pixels 3 and 4, and 0 for pixel 5.
double overlap(double lo, double hi, int pixel)
{
    return std::clamp(std::min(hi, pixel + 1.0) - std::max(lo, static_cast<double>(pixel)), 0.0, 1.0);
}

// 2D cross product: the sign tells which side of a→b the point is on, and the size is the point's
// distance from the line times |ab|.
double edgeSide(Point a, Point b, double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// Horizontal extent of the triangle within the pixel row [y, y + 1].
std::pair<double, double> rowSpan(const std::array<Point, 3>& corners, int y)
{
    // Starts with left above right, so a row the triangle misses returns left > right and
    // fillTriangle skips it.
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    auto include = [&](double x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Point p = corners[i];
        const Point q = corners[(i + 1) % 3];
        if (p.y >= y && p.y <= y + 1) {
            include(p.x);
        }
        for (const double line : {static_cast<double>(y), y + 1.0}) {
            // Counts only edges that cross the line strictly; corners that lie on the line were
            // already added by the check above.
            if ((p.y - line) * (q.y - line) < 0) {
                include(p.x + (q.x - p.x) * (line - p.y) / (q.y - p.y));
            }
        }
    }
    return {left, right};
}

// Share of the pixel inside the triangle: exact 0 or 1 away from the edges,
// 4x4 supersampling where an edge passes through the pixel.
double triangleCoverage(const std::array<Point, 3>& corners, double orientation, int x, int y)
{
    bool inside = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const Point p = corners[i];
        const Point q = corners[(i + 1) % 3];
        const double length = std::max(std::hypot(q.x - p.x, q.y - p.y), 1e-12);
        // The cross product divided by the edge length is a distance in pixels, and orientation
        // makes inside positive for either winding.
        const double distance = orientation * edgeSide(p, q, x + 0.5, y + 0.5) / length;
        // A pixel's half-diagonal is about 0.707, so a centre more than 0.75 outside any edge
        // means no part of the pixel is inside.
        if (distance < -0.75) {
            return 0.0;
        }
        inside = inside && distance > 0.75;
    }
    if (inside) {
        return 1.0;
    }
    // Edge pixels get a 4x4 grid of sub-pixel centres, so coverage moves in steps of 1/16. Samples
    // that lie exactly on an edge count as inside.
    constexpr int samples = 4;
    int hits = 0;
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
            const double px = x + (sx + 0.5) / samples;
            const double py = y + (sy + 0.5) / samples;
            bool hit = true;
            for (std::size_t i = 0; i < 3 && hit; ++i) {
                hit = orientation * edgeSide(corners[i], corners[(i + 1) % 3], px, py) >= 0.0;
            }
            hits += hit;
        }
    }
    return static_cast<double>(hits) / (samples * samples);
}

}  // namespace

void fillVertical(Canvas& canvas, const Gradient& gradient, double top, double bottom)
{
    const Box box = clippedBox(canvas, 0, top, canvas.width(), bottom);
    // clippedBox adds a row past ceil(bottom), and this bound drops it again. The colour is taken
    // at the pixel centre: with top 0 and bottom 600, row 0 uses gradient(0.5 / 600).
    for (int y = box.y0; y < std::min(box.y1, static_cast<int>(std::ceil(bottom))); ++y) {
        const Rgb colour = gradient((y + 0.5 - top) / (bottom - top));
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.set(x, y, colour);
        }
    }
}

void fillRect(Canvas& canvas, Point topLeft, Point bottomRight, Rgb colour, double alpha)
{
    const Box box = clippedBox(canvas, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    for (int y = box.y0; y < box.y1; ++y) {
        const double cy = overlap(topLeft.y, bottomRight.y, y);
        for (int x = box.x0; x < box.x1; ++x) {
            // Coverage is the product of the vertical and horizontal overlaps. A corner pixel cut
            // at 0.7 both ways gets 0.49.
            canvas.blend(x, y, colour, alpha * cy * overlap(topLeft.x, bottomRight.x, x));
        }
    }
}

void fillEllipse(Canvas& canvas, Point centre, double rx, double ry, Rgb colour, double alpha)
{
    const Box box = clippedBox(canvas, centre.x - rx - 1, centre.y - ry - 1, centre.x + rx + 1, centre.y + ry + 1);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const double nx = (x + 0.5 - centre.x) / rx;
            const double ny = (y + 0.5 - centre.y) / ry;
            // Implicit ellipse function, 0 on the outline. Dividing it by the size of its gradient
            // gives a first-order distance in pixels. For a circle of radius 10, a pixel 10.5 from
            // the centre gives 0.1025 / 0.21 ≈ 0.488, so its coverage is 0.012.
            const double field = nx * nx + ny * ny - 1.0;
            const double slope = 2.0 * std::sqrt(nx * nx / (rx * rx) + ny * ny / (ry * ry));
            // At the exact centre the gradient is zero, so the pixel is treated as deep inside.
            const double distance = slope > 0.0 ? field / slope : -std::min(rx, ry);
            canvas.blend(x, y, colour, alpha * coverage(distance));
        }
    }
}

void fillRing(Canvas& canvas, Point centre, double inner, double outer, Rgb colour, double alpha)
{
    const Box box =
        clippedBox(canvas, centre.x - outer - 1, centre.y - outer - 1, centre.x + outer + 1, centre.y + outer + 1);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
            // The outer factor fades outside the outer circle and the inner factor fades inside
            // the hole. With inner 10, a pixel centred 10 from the centre gets 0.5.
            canvas.blend(x, y, colour, alpha * coverage(d - outer) * coverage(inner - d));
        }
    }
}

void fillTriangle(Canvas& canvas, Point a, Point b, Point c, Rgb colour, double alpha)
{
    const std::array<Point, 3> corners{a, b, c};
    // The side of ab that c lies on fixes the winding, so clockwise and anticlockwise corners fill
    // alike.
    const double orientation = edgeSide(a, b, c.x, c.y) >= 0.0 ? 1.0 : -1.0;
    const Box box = clippedBox(canvas, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                               std::max({a.y, b.y, c.y}));
    for (int y = box.y0; y < box.y1; ++y) {
        const auto [left, right] = rowSpan(corners, y);
        if (left > right) {
            continue;
        }
        const int x0 = std::max(box.x0, static_cast<int>(std::floor(left)));
        // Widens the row's span out to whole pixels, with the same +1 as clippedBox, so only
        // pixels near the triangle in this row are sampled.
        const int x1 = std::min(box.x1, static_cast<int>(std::ceil(right)) + 1);
        for (int x = x0; x < x1; ++x) {
            canvas.blend(x, y, colour, alpha * triangleCoverage(corners, orientation, x, y));
        }
    }
}

void strokeSegment(Canvas& canvas, Point a, Point b, double width, Rgb colour, double alpha)
{
    const double reach = width / 2 + 1;
    const Box box = clippedBox(canvas, std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                               std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The floor keeps a zero-length segment from dividing by zero; the stroke then becomes a round
    // dot.
    const double lengthSquared = std::max(dx * dx + dy * dy, 1e-12);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            // Clamping t to [0, 1] measures to the nearer end point beyond the segment's ends,
            // which gives round caps.
            const double t = std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0);
            const double d = std::hypot(px - t * dx, py - t * dy);
            canvas.blend(x, y, colour, alpha * coverage(d - width / 2));
        }
    }
}

void addGlow(Canvas& canvas, Point centre, double radius, Rgb colour, double strength)
{
    // Three radii out, exp(-9) is about 0.00012, so cutting the glow off there cannot be seen. At
    // one radius the glow is strength times about 0.37.
    const double reach = radius * 3;
    const Box box = clippedBox(canvas, centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const double dx = (x + 0.5 - centre.x) / radius;
            const double dy = (y + 0.5 - centre.y) / radius;
            canvas.add(x, y, colour, strength * std::exp(-(dx * dx + dy * dy)));
        }
    }
}

void fillBelow(Canvas& canvas, const std::function<double(double)>& edge, Rgb colour, double alpha)
{
    constexpr int samples = 4;
    std::array<double, samples> tops{};
    for (int x = 0; x < canvas.width(); ++x) {
        for (int s = 0; s < samples; ++s) {
            // Samples the curve at four x positions inside the column. minmax_element's first
            // result is the smallest y, which is the highest point on screen.
            tops[s] = edge(x + (s + 0.5) / samples);
        }
        const auto [highest, lowest] = std::minmax_element(tops.begin(), tops.end());
        const int solid = std::max(0, static_cast<int>(std::ceil(*lowest)));
        // Rows between the highest and lowest samples are partly covered. Each sample adds the
        // share of the row below its curve: for tops 10.2 and 11.6, row 10 gets 0.8 and 0, and row
        // 11 gets 1 and 0.4.
        for (int y = std::max(0, static_cast<int>(std::floor(*highest))); y < std::min(solid, canvas.height()); ++y) {
            double covered = 0;
            for (double top : tops) {
                covered += std::clamp(y + 1.0 - top, 0.0, 1.0);
            }
            canvas.blend(x, y, colour, alpha * covered / samples);
        }
        // From ceil of the lowest sample down, every pixel is fully covered.
        for (int y = solid; y < canvas.height(); ++y) {
            canvas.blend(x, y, colour, alpha);
        }
    }
}

}  // namespace demo
