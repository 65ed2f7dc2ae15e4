/*
 * Draws scenery shared by several pictures: clouds, a seeded star field and distant birds, painted
 * over whatever the canvas already holds. drawCloud paints its puffs into a mask sized to the
 * cloud's clipped bounding square and uses the mask's red channel as blend weight. drawStars takes
 * every value from its own Rng, so a given seed always yields the same stars.
 */
#include "scenery.h"

#include "rng.h"

#include <algorithm>
#include <array>

namespace demo {

void drawCloud(Canvas& canvas, Point centre, double size, Rgb colour, double alpha)
{
    struct Puff {
        double dx, dy, r;
    };
    constexpr std::array puffs{Puff{-0.30, 0.06, 0.16}, Puff{-0.12, -0.06, 0.22}, Puff{0.10, -0.10, 0.25},
                               Puff{0.30, 0.02, 0.17}, Puff{0.0, 0.08, 0.18}};
    // Paint into a mask first so overlapping puffs do not darken each other's edges.
    const double reach = size * 0.6;
    // The box reaches 0.6*size from the centre and is clipped to the canvas; a cloud wholly off
    // the canvas returns before a mask is made.
    const int x0 = std::max(0, static_cast<int>(centre.x - reach));
    const int y0 = std::max(0, static_cast<int>(centre.y - reach));
    const int x1 = std::min(canvas.width(), static_cast<int>(centre.x + reach) + 1);
    const int y1 = std::min(canvas.height(), static_cast<int>(centre.y + reach) + 1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    Canvas mask(x1 - x0, y1 - y0);
    for (const Puff& puff : puffs) {
        // Puff offsets and radii scale with size and are shifted into mask coordinates.
        fillCircle(mask, {centre.x - x0 + puff.dx * size, centre.y - y0 + puff.dy * size}, puff.r * size,
                   {255, 255, 255});
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb m = mask.at(x - x0, y - y0);
            // Shade the underside a little: lower pixels get slightly darker.
            const double shade = std::clamp((y - centre.y) / (size * 0.3), 0.0, 1.0) * 0.12;
            // The mask's red value 0..255 scales alpha, so pixels inside the puffs get the full
            // alpha.
            canvas.blend(x, y, mix(colour, {120, 130, 150}, shade), alpha * m.r / 255.0);
        }
    }
}

void drawStars(Canvas& canvas, std::uint32_t seed, int count, double horizon)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes four draws in a fixed order: x, y, brightness, tint. Changing the order
        // changes every later star.
        const Point at{rng.range(0, canvas.width()), rng.range(0, horizon)};
        const double brightness = rng.unit();
        // Stars fade towards the horizon haze.
        const double fade = 1.0 - 0.7 * (at.y / horizon);
        // Squaring brightness keeps most stars small: brightness 0.5 gives size 0.675, brightness
        // 1.0 gives 1.5.
        const double size = 0.4 + 1.1 * brightness * brightness;
        const Rgb tint = mix({255, 255, 255}, brightness > 0.5 ? Rgb{255, 230, 190} : Rgb{200, 215, 255}, rng.unit());
        fillCircle(canvas, at, size, tint, (0.35 + 0.65 * brightness) * fade);
        // Brightness is uniform, so roughly the brightest 7% of stars get a glow.
        if (brightness > 0.93) {
            addGlow(canvas, at, size * 3, tint, 0.25 * fade);
        }
    }
}

void drawBird(Canvas& canvas, Point centre, double span, Rgb colour)
{
    // Stroke width grows with span but never drops below one pixel; the right wing rises a little
    // higher than the left.
    const double width = std::max(1.0, span * 0.08);
    strokeSegment(canvas, {centre.x - span / 2, centre.y - span * 0.18}, centre, width, colour);
    strokeSegment(canvas, centre, {centre.x + span / 2, centre.y - span * 0.22}, width, colour);
}

}  // namespace demo
