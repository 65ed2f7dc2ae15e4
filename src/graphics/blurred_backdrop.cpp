#include "graphics/blurred_backdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/box_blur.h"
#include "graphics/resample.h"
#include "graphics/row_blend.h"

namespace imagesaver {

namespace {

// The centred part of a pw x ph picture that has the shape of width x height.
Rect CoveringCrop(int32_t pw, int32_t ph, int32_t width, int32_t height)
{
    int32_t cw = pw, ch = ph;
    if (static_cast<int64_t>(pw) * height > static_cast<int64_t>(ph) * width)
        cw = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(ph) * width / height));
    else
        ch = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(pw) * height / width));
    const int32_t left = (pw - cw) / 2, top = (ph - ch) / 2;
    return {left, top, left + cw, top + ch};
}

// The crop `area` of `picture` at width x height: shrunk straight from the
// picture's rows where both sides shrink, else copied out and resized. A
// crop more than twice the size each way is read at every other pixel of
// every other row: a quarter of the work, and the blur that follows hides
// what that passes over.
Bitmap24 CropResized(const Bitmap24& picture, const Rect& area, int32_t width, int32_t height)
{
    const int32_t cw = RectWidth(area), ch = RectHeight(area);
    if (width <= cw && height <= ch) {
        const int32_t step = cw >= 2 * width && ch >= 2 * height ? 2 : 1;
        const int32_t sampledW = cw / step, sampledH = ch / step;
        AreaShrinker shrinker(sampledW, sampledH, width, height);
        std::vector<uint8_t> sampled(static_cast<size_t>(sampledW) * 3);
        for (int32_t y = 0; y < sampledH; ++y) {
            const uint8_t* row = picture.Row(area.Top + y * step) + static_cast<size_t>(area.Left) * 3;
            if (step == 1) {
                shrinker.AddRow(row);
                continue;
            }
            for (int32_t x = 0; x < sampledW; ++x)
                std::copy_n(row + static_cast<size_t>(x) * 6, 3, sampled.data() + static_cast<size_t>(x) * 3);
            shrinker.AddRow(sampled.data());
        }
        return std::move(shrinker.Result());
    }
    Bitmap24 crop(cw, ch);
    DrawBitmap(crop, -area.Left, -area.Top, picture);
    return ResizePicture(crop, width, height);
}

void Darken(Bitmap24& picture)
{
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.Row(y);
        for (int32_t i = 0; i < picture.Width() * 3; ++i)
            row[i] = static_cast<uint8_t>((row[i] * kBackdropBrightness + 128) >> 8);
    }
}

// Where pixel `i` of `length` falls between two of `sourceLength` (centres
// aligned, edges clamped): the first and its weight of 256 for the next.
void Sample(int32_t i, int32_t length, int32_t sourceLength, int32_t& first, uint32_t& weight)
{
    const double p = std::clamp((i + 0.5) * sourceLength / length - 0.5, 0.0, sourceLength - 1.0);
    first = static_cast<int32_t>(p);
    weight = static_cast<uint32_t>((p - first) * 256 + 0.5);
}

// Where an output column takes its colour from: two source pixels' byte
// offsets and the second one's weight of 256.
struct Tap {
    uint32_t First, Second, Weight;
};

// One row of the small picture widened through `taps` to `width` pixels.
void WidenRow(const uint8_t* row, const Tap* taps, int32_t width, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        const Tap& t = taps[x];
        uint8_t* o = out + static_cast<size_t>(x) * 3;
        for (uint32_t c = 0; c < 3; ++c)
            o[c] =
                static_cast<uint8_t>((row[t.First + c] * (256 - t.Weight) + row[t.Second + c] * t.Weight + 128) >> 8);
    }
}

// `small` enlarged bilinearly to fill `out`: each row of `small` is widened
// once, rounded to bytes, and each output row is two widened rows blended
// (row_blend.h). Nothing is written inside `skip`.
void Enlarge(const Bitmap24& small, Bitmap24& out, const Rect& skip)
{
    const int32_t sw = small.Width(), sh = small.Height(), w = out.Width();
    std::vector<Tap> taps(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) {
        int32_t first;
        uint32_t weight;
        Sample(x, w, sw, first, weight);
        taps[static_cast<size_t>(x)] = {static_cast<uint32_t>(first) * 3,
                                        static_cast<uint32_t>(std::min(first + 1, sw - 1)) * 3, weight};
    }
    const int32_t skipLeft = std::clamp(skip.Left, 0, w), skipRight = std::clamp(skip.Right, skipLeft, w);
    const size_t leftBytes = static_cast<size_t>(skipLeft) * 3, rightStart = static_cast<size_t>(skipRight) * 3,
                 rowBytes = static_cast<size_t>(w) * 3;
    // The widened rows `widened[0]` and `widened[1]` hold rows `held` and `held + 1` of `small`.
    std::vector<uint8_t> widened[2] = {std::vector<uint8_t>(rowBytes), std::vector<uint8_t>(rowBytes)};
    int32_t held = -2;
    const auto widen = [&](int32_t smallRow, std::vector<uint8_t>& into) {
        WidenRow(small.Row(std::min(smallRow, sh - 1)), taps.data(), w, into.data());
    };
    for (int32_t y = 0; y < out.Height(); ++y) {
        int32_t y0;
        uint32_t fy;
        Sample(y, out.Height(), sh, y0, fy);
        if (y0 == held + 1) {
            std::swap(widened[0], widened[1]);
            widen(y0 + 1, widened[1]);
        } else if (y0 != held) {
            widen(y0, widened[0]);
            widen(y0 + 1, widened[1]);
        }
        held = y0;
        uint8_t* row = out.Row(y);
        const uint8_t *top = widened[0].data(), *bottom = widened[1].data();
        if (y >= skip.Top && y < skip.Bottom) {
            BlendRows(top, bottom, fy, row, leftBytes);
            BlendRows(top + rightStart, bottom + rightStart, fy, row + rightStart, rowBytes - rightStart);
        } else {
            BlendRows(top, bottom, fy, row, rowBytes);
        }
    }
}

}  // namespace

Bitmap24 BlurredBackdrop(const Bitmap24& picture, int32_t width, int32_t height, const Rect& covered)
{
    if (width <= 0 || height <= 0) return Bitmap24();
    if (picture.Empty()) {
        Bitmap24 black(width, height);
        black.Fill(Bgr{});
        return black;
    }
    const int32_t sw = std::max(1, (width + kBackdropScale - 1) / kBackdropScale),
                  sh = std::max(1, (height + kBackdropScale - 1) / kBackdropScale);
    Bitmap24 small = CropResized(picture, CoveringCrop(picture.Width(), picture.Height(), width, height), sw, sh);
    const double diagonal = std::hypot(static_cast<double>(width), static_cast<double>(height));
    const auto radius = static_cast<int32_t>(std::lround(diagonal * kBackdropBlurPerMille / 1000.0 / kBackdropScale));
    BoxBlur(small, std::max(1, radius));
    Darken(small);
    Bitmap24 backdrop(width, height);
    Enlarge(small, backdrop, covered);
    return backdrop;
}

}  // namespace imagesaver
