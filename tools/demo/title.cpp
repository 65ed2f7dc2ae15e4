/*
 * Draws a two-line caption at the bottom of a canvas. Both lines are sized to fit 88% of the
 * width, and the baselines are laid out upward from the bottom edge. A band behind them is
 * darkened, then each line is drawn centred over a drop shadow. With a null font nothing is drawn.
 */
#include "title.h"

#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr Rgb shadowColour{0, 0, 0};
constexpr Rgb nameColour{255, 255, 250};
constexpr Rgb detailColour{255, 226, 160};

// Largest size not above preferred at which the text fits the given width.
int fittingSize(const Font& font, std::string_view text, int preferred, int maxWidth)
{
    int size = preferred;
    while (size > 8 && font.measure(text, size) > maxWidth) {
        // Integer steps of 15/16: 100 becomes 93, then 87, and so on. It stops at 8 even if the
        // text is still too wide.
        size = size * 15 / 16;
    }
    return size;
}

void darkenBand(Canvas& canvas, double top)
{
    // The darkness ramps from 0 to 0.5 over a quarter of the band's height, at least 4 pixels, and
    // then stays at 0.5 to the bottom edge.
    const double fade = std::max(4.0, (canvas.height() - top) * 0.25);
    for (int y = std::max(0, static_cast<int>(top)); y < canvas.height(); ++y) {
        const double alpha = 0.5 * std::clamp((y + 0.5 - top) / fade, 0.0, 1.0);
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.blend(x, y, shadowColour, alpha);
        }
    }
}

void drawShadowed(Canvas& canvas, const Font& font, std::string_view text, int size, double baseline, Rgb colour)
{
    const double x = (canvas.width() - font.measure(text, size)) / 2.0;
    // The shadow is drawn first, offset by at least one pixel and more for larger text, so the
    // text covers it.
    const double offset = std::max(1.0, size / 22.0);
    font.draw(canvas, text, size, {x + offset, baseline + offset}, shadowColour, 0.6);
    font.draw(canvas, text, size, {x, baseline}, colour, 1.0);
}

}  // namespace

void drawTitle(Canvas& canvas, const Font* font, std::string_view name, std::string_view detail)
{
    if (font == nullptr) {
        return;
    }
    const int width = canvas.width();
    const int height = canvas.height();
    const int maxWidth = width * 88 / 100;
    // The geometric mean of the sides over 10, capped at a sixth of the height. At 1920x1080 this
    // gives 144, and the detail line then starts from 64.
    const int preferred = static_cast<int>(std::min(std::sqrt(double(width) * height) / 10.0, height / 6.0));
    const int nameSize = fittingSize(*font, name, preferred, maxWidth);
    const int detailSize = fittingSize(*font, detail, std::max(9, nameSize * 9 / 20), maxWidth);

    const double gap = nameSize * 0.35;
    // The layout works upward: detail baseline, then name baseline, then the top of the darkened
    // band.
    const double detailBaseline = height - gap - detailSize * 0.3;
    const double nameBaseline = detailBaseline - font->capHeight(detailSize) - gap;
    darkenBand(canvas, nameBaseline - font->capHeight(nameSize) - 1.6 * gap);
    drawShadowed(canvas, *font, name, nameSize, nameBaseline, nameColour);
    drawShadowed(canvas, *font, detail, detailSize, detailBaseline, detailColour);
}

}  // namespace demo
