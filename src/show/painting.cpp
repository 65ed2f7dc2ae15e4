// Painting the control: background, background picture and the current
// frame composed into PaintBuffer, and the frame's place on the control.
//
// A paint composes only what it must: the area being repainted and
// whatever changed in PaintBuffer since the last paint (dirty_). PaintBuffer
// therefore always equals a composition of the whole control, which the
// next transition takes its old picture from. Stretched frames and
// stretched backgrounds are composed whole.
#include <algorithm>

#include "show/show_control.h"
#include "graphics/stretch/stretch.h"
#include "graphics/tile_draw.h"

namespace imagesaver {

namespace {

// Copies the pixels of `source` that land in `area` of `target` when
// `source`'s top-left corner lies at (x, y). `area` lies inside `target`.
void DrawClipped(Bitmap24& target, const Rect& area, const Bitmap24& source, int32_t x, int32_t y)
{
    const Rect part = IntersectRect(area, OffsetRect(source.Bounds(), x, y));
    if (IsEmptyRect(part)) return;
    const size_t bytes = static_cast<size_t>(RectWidth(part)) * 3;
    for (int32_t row = part.Top; row < part.Bottom; ++row)
        std::copy_n(source.Row(row - y) + static_cast<size_t>(part.Left - x) * 3, bytes,
                    target.Row(row) + static_cast<size_t>(part.Left) * 3);
}

// Tiles from the client's top-left corner, drawn only inside `area`.
void TileClipped(Bitmap24& target, const Rect& client, const Rect& area, const Bitmap24& tile)
{
    if (tile.Empty()) return;
    const int32_t tw = tile.Width(), th = tile.Height();
    const int32_t firstColumn = std::max(0, (area.Left - client.Left) / tw);
    const int32_t firstRow = std::max(0, (area.Top - client.Top) / th);
    for (int32_t y = client.Top + firstRow * th; y < area.Bottom; y += th)
        for (int32_t x = client.Left + firstColumn * tw; x < area.Right; x += tw) DrawClipped(target, area, tile, x, y);
}

// A dashed outline over the rectangle, as a designer shows a windowless control.
void DrawDashedOutline(Bitmap24& target, const Rect& r)
{
    const Bgr ink{0, 0, 0};
    for (int32_t x = r.Left; x < r.Right; ++x)
        if ((x - r.Left) % 2 == 0) {
            if (r.Top >= 0 && r.Top < target.Height() && x >= 0 && x < target.Width()) target.SetPixel(x, r.Top, ink);
            if (r.Bottom - 1 >= 0 && r.Bottom - 1 < target.Height() && x >= 0 && x < target.Width())
                target.SetPixel(x, r.Bottom - 1, ink);
        }
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        if ((y - r.Top) % 2 == 0) {
            if (r.Left >= 0 && r.Left < target.Width() && y >= 0 && y < target.Height())
                target.SetPixel(r.Left, y, ink);
            if (r.Right - 1 >= 0 && r.Right - 1 < target.Width() && y >= 0 && y < target.Height())
                target.SetPixel(r.Right - 1, y, ink);
        }
}

}  // namespace

Rect ShowControl::StretchTarget() const { return stretchFine_ ? FitRect(displayRect_, ClientRect()) : ClientRect(); }

void ShowControl::Paint(const Rect& area)
{
    const Rect client = ClientRect();
    if (paintBuffer_.Width() != width_ || paintBuffer_.Height() != height_) {
        paintBuffer_.Resize(width_, height_);
        composeAll_ = true;
    }
    const bool whole = composeAll_ || stretch_ || bgMode_ == BackgroundMode::Stretched || host_.Parent.Designing();
    const Rect part = whole ? client : IntersectRect(UnionRect(area, dirty_), client);
    Compose(paintBuffer_, part);
    if (host_.Parent.Designing()) DrawDashedOutline(paintBuffer_, client);
    dirty_ = {};
    composeAll_ = false;
}

void ShowControl::ComposeWhole(Bitmap24& target) const
{
    target.Resize(width_, height_);
    Compose(target, ClientRect());
}

// Composes `area` of the control into `target` (client-sized). For the whole
// client this is: Color, then the background picture, then the frame.
void ShowControl::Compose(Bitmap24& target, const Rect& area) const
{
    if (IsEmptyRect(area)) return;
    const Rect client = ClientRect();
    const Bitmap24* background = bgPicture_.HasGraphic() ? bgPicture_.Graphic() : nullptr;
    const bool frameUnscaled = !screenBitmap_.Empty() && !stretch_;
    // Where the unscaled frame covers the area nothing beneath it is drawn.
    const Rect frame = frameUnscaled ? IntersectRect(IntersectRect(area, displayRect_), client) : Rect{};
    Rect pieces[4];
    int count = 0;
    if (IsEmptyRect(frame)) {
        pieces[count++] = area;
    } else {
        const Rect around[4] = {{area.Left, area.Top, area.Right, frame.Top},
                                {area.Left, frame.Bottom, area.Right, area.Bottom},
                                {area.Left, frame.Top, frame.Left, frame.Bottom},
                                {frame.Right, frame.Top, area.Right, frame.Bottom}};
        for (const Rect& r : around)
            if (!IsEmptyRect(r)) pieces[count++] = r;
    }
    const Bgr color = ColorPixels();
    for (int i = 0; i < count; ++i) {
        const Rect& piece = pieces[i];
        target.Fill(piece, color);
        if (!background) continue;
        switch (bgMode_) {
            case BackgroundMode::Tiled:
                TileClipped(target, client, piece, *background);
                break;
            case BackgroundMode::Centered:
                DrawClipped(target, piece, *background, (width_ - background->Width()) / 2,
                            (height_ - background->Height()) / 2);
                break;
            case BackgroundMode::Stretched:  // composed whole: once covers every piece
                if (i == 0)
                    StretchCopy(target, 0, 0, width_, height_, *background, 0, 0, background->Width(),
                                background->Height());
                break;
            case BackgroundMode::None:
                break;
        }
    }
    if (screenBitmap_.Empty()) return;
    if (!stretch_) {
        DrawClipped(target, frame, screenBitmap_, displayRect_.Left, displayRect_.Top);
    } else {
        const Rect t = StretchTarget();
        StretchCopy(target, t.Left, t.Top, RectWidth(t), RectHeight(t), screenBitmap_, 0, 0, screenBitmap_.Width(),
                    screenBitmap_.Height());
    }
}

void ShowControl::UpdateDisplayRect()
{
    if (screenBitmap_.Empty()) return;
    const Rect before = displayRect_;
    displayRect_ = screenBitmap_.Bounds();
    if (center_)
        displayRect_ =
            OffsetRect(displayRect_, (width_ - screenBitmap_.Width()) / 2, (height_ - screenBitmap_.Height()) / 2);
    if (displayRect_ != before) {
        MarkDirty(before);
        MarkDirty(displayRect_);
    }
}

void ShowControl::MarkDirty(const Rect& area) { dirty_ = IntersectRect(UnionRect(dirty_, area), ClientRect()); }

void ShowControl::InvalidateArea(Rect r)
{
    if (stretch_) {
        const Rect t = StretchTarget();
        const int32_t dw = RectWidth(displayRect_), dh = RectHeight(displayRect_);
        const int32_t tw = RectWidth(t), th = RectHeight(t);
        r = {t.Left + MulDiv(r.Left, tw, dw), t.Top + MulDiv(r.Top, th, dh), t.Left + MulDiv(r.Right, tw, dw),
             t.Top + MulDiv(r.Bottom, th, dh)};
    } else {
        if (center_) r = OffsetRect(r, displayRect_.Left, displayRect_.Top);
        r = {std::max(r.Left, displayRect_.Left), std::max(r.Top, displayRect_.Top),
             std::min(r.Right, displayRect_.Right), std::min(r.Bottom, displayRect_.Bottom)};
        MarkDirty(r);
    }
    if (!destroying_) host_.Parent.InvalidateRect(OffsetRect(r, left_, top_));
}

}  // namespace imagesaver
