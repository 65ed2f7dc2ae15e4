/*
 * Paints the dialog's fixed background bitmap in software: a vertical gradient body with a faint
 * diagonal sheen, a gradient title bar carrying a film strip, a translucent panel with a shadow
 * and a foot line, and a one-pixel border. Most shapes are alpha-blended onto what is already
 * there, so the order of the calls in DialogArtwork decides what lies on top. All positions are
 * fixed pixel coordinates.
 */
#include "dialog/artwork.h"

#include <algorithm>
#include <cmath>

namespace imagesaver {

namespace {

struct Rgb {
    double r, g, b;
};

Bgr ToBgr(Rgb c)
{
    // Rounds to the nearest integer, then clamps, so 255.6 gives 255 and -0.4 gives 0.
    auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return Bgr{byte(c.b), byte(c.g), byte(c.r)};
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb ToRgb(Bgr c) { return {static_cast<double>(c.R), static_cast<double>(c.G), static_cast<double>(c.B)}; }

// Pixels off the bitmap are dropped, so shapes may run past its edges.
void Blend(Bitmap24& b, int32_t x, int32_t y, Rgb colour, double alpha)
{
    if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) return;
    b.SetPixel(x, y, ToBgr(Mix(ToRgb(b.Pixel(x, y)), colour, alpha)));
}

// A filled rounded rectangle, its edge smoothed over one pixel.
void RoundRect(Bitmap24& b, double left, double top, double right, double bottom, double radius, Rgb colour,
               double alpha)
{
    for (int32_t y = static_cast<int32_t>(top); y <= static_cast<int32_t>(bottom); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = std::max({left + radius - px, 0.0, px - (right - radius)});
            const double dy = std::max({top + radius - py, 0.0, py - (bottom - radius)});
            // Distance from the pixel centre to the rounded edge, negative inside. A centre on the
            // edge gets coverage 0.5, and one half a pixel inside gets full coverage.
            const double outside = std::hypot(dx, dy) - radius;
            const double coverage = std::clamp(0.5 - outside, 0.0, 1.0);
            if (coverage > 0) Blend(b, x, y, colour, alpha * coverage);
        }
}

void HLine(Bitmap24& b, int32_t y, int32_t x0, int32_t x1, Rgb colour, double alpha)
{
    for (int32_t x = x0; x <= x1; ++x) Blend(b, x, y, colour, alpha);
}

void VLine(Bitmap24& b, int32_t x, int32_t y0, int32_t y1, Rgb colour, double alpha)
{
    for (int32_t y = y0; y <= y1; ++y) Blend(b, x, y, colour, alpha);
}

constexpr Rgb kBodyTop{246, 249, 253}, kBodyBottom{219, 229, 241};
constexpr Rgb kBarLeft{150, 188, 226}, kBarRight{214, 231, 247};
constexpr Rgb kFrame{74, 108, 150}, kWhite{255, 255, 255}, kFilm{40, 58, 84};
constexpr int32_t kBarHeight = 28;

void Body(Bitmap24& b)
{
    for (int32_t y = 0; y < b.Height(); ++y) {
        // Divides by Height - 1, so the bitmap needs at least two rows.
        const Rgb row = Mix(kBodyTop, kBodyBottom, static_cast<double>(y) / (b.Height() - 1));
        for (int32_t x = 0; x < b.Width(); ++x) {
            // A faint diagonal sheen across the body.
            const double sheen = 0.5 + 0.5 * std::sin((x + y) * 0.018);
            b.SetPixel(x, y, ToBgr(Mix(row, kWhite, 0.18 * sheen)));
        }
    }
}

void TitleBar(Bitmap24& b)
{
    for (int32_t y = 0; y < kBarHeight; ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            const Rgb across = Mix(kBarLeft, kBarRight, static_cast<double>(x) / (b.Width() - 1));
            b.SetPixel(x, y, ToBgr(Mix(across, kWhite, 0.35 * (1.0 - static_cast<double>(y) / kBarHeight))));
        }
    HLine(b, kBarHeight, 0, b.Width() - 1, kFrame, 0.55);
    // A film strip running out at the right of the bar.
    RoundRect(b, 258, 5, 420, 22, 3, kFilm, 0.75);
    for (int32_t i = 0; i < 13; ++i) {
        // Thirteen holes 12.3 apart: the last starts at 410.6 and ends at 415.6, inside the
        // strip's right edge at 420.
        const double x = 263 + i * 12.3;
        RoundRect(b, x, 7.5, x + 5, 10.5, 1, kWhite, 0.85);
        RoundRect(b, x, 16.5, x + 5, 19.5, 1, kWhite, 0.85);
    }
}

void Frame(Bitmap24& b)
{
    const int32_t r = b.Width() - 1, bottom = b.Height() - 1;
    HLine(b, 0, 0, r, kFrame, 1.0);
    HLine(b, bottom, 0, r, kFrame, 1.0);
    VLine(b, 0, 0, bottom, kFrame, 1.0);
    VLine(b, r, 0, bottom, kFrame, 1.0);
    HLine(b, 1, 1, r - 1, kWhite, 0.7);
    // Only the top and left get the white inner line, which lights the frame from the upper left.
    VLine(b, 1, 1, bottom - 1, kWhite, 0.7);
}

void Panels(Bitmap24& b)
{
    // Behind the title block, with a soft shadow.
    RoundRect(b, 25, 31, 431, 89, 6, kFrame, 0.10);
    RoundRect(b, 23, 29, 429, 87, 6, kWhite, 0.55);
    // The foot line above the buttons.
    HLine(b, 299, 24, 430, kFrame, 0.35);
    HLine(b, 300, 24, 430, kWhite, 0.8);
}

}  // namespace

// Frame is drawn last so that no panel or bar blends over the border.
Bitmap24 DialogArtwork()
{
    Bitmap24 b(kDialogWidth, kDialogHeight);
    Body(b);
    TitleBar(b);
    Panels(b);
    Frame(b);
    return b;
}

}  // namespace imagesaver
