/*
 * Crops a caption to the pixels it actually touches and blends it back over moving parts on each
 * frame. MakeCaptionLayer runs once when the layers are made. Each DrawMotionFrame call then
 * resamples every part into its place and redraws the caption only inside that place, so caption
 * text over still areas is not drawn again.
 */
#include "show/motion_layers.h"

#include <algorithm>

namespace imagesaver {

CaptionLayer MakeCaptionLayer(const Bitmap24& onBlack, const Bitmap24& onWhite)
{
    CaptionLayer layer;
    // The box starts inside out (left at the width, right at 0), so the first caption pixel sets
    // every side; with no caption pixel it stays empty.
    Rect area{onBlack.Width(), onBlack.Height(), 0, 0};
    for (int32_t y = 0; y < onBlack.Height(); ++y) {
        const uint8_t *b = onBlack.Row(y), *w = onWhite.Row(y);
        for (int32_t x = 0; x < onBlack.Width(); ++x, b += 3, w += 3)
            if (b[0] | b[1] | b[2] | uint8_t(~w[0]) | uint8_t(~w[1]) | uint8_t(~w[2])) {
                area = {std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                        std::max(area.Bottom, y + 1)};
            }
    }
    if (IsEmptyRect(area)) return layer;
    layer.Area = area;
    layer.OnBlack.Resize(RectWidth(area), RectHeight(area));
    layer.OnWhite.Resize(RectWidth(area), RectHeight(area));
    // The negative offsets move the area's top-left corner to (0, 0) of the crop.
    DrawBitmap(layer.OnBlack, -area.Left, -area.Top, onBlack);
    DrawBitmap(layer.OnWhite, -area.Left, -area.Top, onWhite);
    return layer;
}

void DrawCaptionLayer(const CaptionLayer& layer, Bitmap24& target, int32_t x, int32_t y, const Rect& clip)
{
    if (IsEmptyRect(layer.Area)) return;
    const Rect area = IntersectRect(IntersectRect(OffsetRect(layer.Area, x, y), clip), target.Bounds());
    for (int32_t row = area.Top; row < area.Bottom; ++row) {
        // ly and lx map the clipped row and its left edge back into the layer's own coordinates.
        const int32_t ly = row - y - layer.Area.Top, lx = area.Left - x - layer.Area.Left;
        const uint8_t* b = layer.OnBlack.Row(ly) + static_cast<size_t>(lx) * 3;
        const uint8_t* w = layer.OnWhite.Row(ly) + static_cast<size_t>(lx) * 3;
        uint8_t* out = target.Row(row) + static_cast<size_t>(area.Left) * 3;
        for (size_t i = 0; i < static_cast<size_t>(RectWidth(area)) * 3; ++i) {
            const uint32_t seen = w[i] > b[i] ? w[i] - b[i] : 0u;  // 255: the caption leaves the pixel alone
            // A worked case is B 40 and W 240, so seen is 200: a target value of 100 becomes 40 +
            // (20000 + 127) / 255 = 118.
            out[i] = static_cast<uint8_t>(b[i] + (out[i] * seen + 127) / 255);
        }
    }
}

bool Movable(const MotionLayers& layers)
{
    return !layers.Parts.empty() && layers.Parts.size() <= kMaxMovingParts &&
           std::ranges::none_of(layers.Parts, [](const MovingPart& part) { return part.Source.Empty(); });
}

void DrawMotionFrame(const MotionLayers& layers, std::span<const SourceWindow> windows, Bitmap24& target, int32_t x,
                     int32_t y, std::span<WindowResampler> resamplers)
{
    const size_t count = layers.Parts.size();
    if (!Movable(layers) || windows.size() < count || resamplers.size() < count) return;
    const auto inside = [&](const MovingPart& part) {
        const Rect placed = OffsetRect(part.Placed, x, y);
        return !IsEmptyRect(placed) && IntersectRect(placed, target.Bounds()) == placed;
    };
    // If one part reaches past the target, no part is drawn, not even a clipped one.
    if (!std::ranges::all_of(layers.Parts, inside)) return;
    for (size_t i = 0; i < count; ++i) {
        const Rect placed = OffsetRect(layers.Parts[i].Placed, x, y);
        resamplers[i].Draw(layers.Parts[i].Source, windows[i], target, placed);
        // The resampler has just painted over this place, so the caption is redrawn here, clipped
        // to this part.
        DrawCaptionLayer(layers.Caption, target, x, y, placed);
    }
}

}  // namespace imagesaver
