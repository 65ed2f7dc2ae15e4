// Where a StretchCopy draws and from where: the geometry of gdi32's StretchBlt
// between two DIB sections (visible rectangles, their clipping against each
// other, the one-pixel target adjustment), handing each axis to the walk of
// stretch_axis.cpp.
//
// Everything is computed in 64 bits. The system computes in 32; the two agree
// wherever its products do not overflow, which covers every picture size.
#include <algorithm>

#include "graphics/stretch/kernels.h"

namespace imagesaver::stretch_detail {
namespace {

struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

bool IsEmpty(const Box& b) { return b.left >= b.right || b.top >= b.bottom; }

// Stores the intersection (even an empty one) and tells whether it has pixels.
bool Intersect(Box& out, const Box& a, const Box& b)
{
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return !IsEmpty(out);
}

void Offset(Box& b, int64_t x, int64_t y)
{
    b.left += x;
    b.right += x;
    b.top += y;
    b.bottom += y;
}

void Inflate(Box& b)
{
    --b.left;
    --b.top;
    ++b.right;
    ++b.bottom;
}

void Order(Box& b)
{
    if (b.left > b.right) std::swap(b.left, b.right);
    if (b.top > b.bottom) std::swap(b.top, b.bottom);
}

Box Bounds(int64_t x, int64_t y, int64_t width, int64_t height)
{
    Box b;
    Span(x, width, b.left, b.right);
    Span(y, height, b.top, b.bottom);
    return b;
}

// One side of the copy: its rectangle as given and the part of it that counts.
struct Side {
    int64_t x, y, width, height;
    Box visible;
};

// When a source mirrored against the target reaches outside the source bitmap,
// the system moves the target so that the clipped part keeps its unmirrored place.
void ShiftUnflippedX(Side& dst, const Side& src, const Box& mapped)
{
    if (src.width < 0 && dst.width > 0 && (src.x + src.width + 1 < src.visible.left || src.x > src.visible.right))
        dst.x += (dst.width - mapped.right) - mapped.left;
    else if (src.width > 0 && dst.width < 0 && (src.x < src.visible.left || src.x + src.width > src.visible.right))
        dst.x -= mapped.right - (dst.width - mapped.left);
}

void ShiftUnflippedY(Side& dst, const Side& src, const Box& mapped)
{
    if (src.height < 0 && dst.height > 0 && (src.y + src.height + 1 < src.visible.top || src.y > src.visible.bottom))
        dst.y += (dst.height - mapped.bottom) - mapped.top;
    else if (src.height > 0 && dst.height < 0 && (src.y < src.visible.top || src.y + src.height > src.visible.bottom))
        dst.y -= mapped.bottom - (dst.height - mapped.top);
}

// Scales `b`, taken relative to (x0, y0) of one side (one pixel further for a
// mirrored extent), into the other side's extents; truncating division.
Box MapBox(Box b, int64_t x0, int64_t y0, int64_t fromWidth, int64_t fromHeight, int64_t toWidth, int64_t toHeight)
{
    Offset(b, -x0 - (fromWidth < 0 ? 1 : 0), -y0 - (fromHeight < 0 ? 1 : 0));
    b = {b.left * toWidth / fromWidth, b.top * toHeight / fromHeight, b.right * toWidth / fromWidth,
         b.bottom * toHeight / fromHeight};
    Order(b);
    return b;
}

// Clips the two visible rectangles against each other.
bool ClipToEachOther(Side& dst, Side& src)
{
    if (src.width == dst.width && src.height == dst.height) {
        Box moved = src.visible;
        Offset(moved, dst.x - src.x, dst.y - src.y);
        Box both;
        if (!Intersect(both, moved, dst.visible)) return false;
        dst.visible = src.visible = both;
        Offset(src.visible, src.x - dst.x, src.y - dst.y);
        return true;
    }
    Box mapped = MapBox(src.visible, src.x, src.y, src.width, src.height, dst.width, dst.height);
    ShiftUnflippedX(dst, src, mapped);
    ShiftUnflippedY(dst, src, mapped);
    Offset(mapped, dst.x, dst.y);
    Inflate(mapped);  // room for the rounding
    if (!Intersect(dst.visible, mapped, dst.visible)) return false;

    Box back = MapBox(dst.visible, dst.x, dst.y, dst.width, dst.height, src.width, src.height);
    Offset(back, src.x, src.y);
    Inflate(back);
    return Intersect(src.visible, back, src.visible);
}

bool FindVisible(const StretchRequest& q, Side& dst, Side& src)
{
    Intersect(dst.visible, Bounds(dst.x, dst.y, dst.width, dst.height), Box{0, 0, q.targetWidth, q.targetHeight});
    if (!Intersect(src.visible, Bounds(src.x, src.y, src.width, src.height), Box{0, 0, q.sourceWidth, q.sourceHeight}))
        return false;
    if (IsEmpty(dst.visible)) return false;
    return ClipToEachOther(dst, src);
}

Rect ToRect(const Box& b)
{
    return {static_cast<int32_t>(b.left), static_cast<int32_t>(b.top), static_cast<int32_t>(b.right),
            static_cast<int32_t>(b.bottom)};
}

// Equal extents: a plain copy of the target's visible rectangle from the
// source's visible rectangle's corner, kept inside the source.
StretchLayout CopyLayout(const StretchRequest& q, const Side& dst, const Side& src)
{
    StretchLayout layout;
    Box area = dst.visible;
    area.right = std::min(area.right, area.left + q.sourceWidth - src.visible.left);
    area.bottom = std::min(area.bottom, area.top + q.sourceHeight - src.visible.top);
    if (IsEmpty(area)) return layout;
    layout.kind = StretchLayout::Kind::Copy;
    layout.area = ToRect(area);
    layout.sourceX = static_cast<int32_t>(src.visible.left);
    layout.sourceY = static_cast<int32_t>(src.visible.top);
    return layout;
}

StretchLayout ScaleLayout(const StretchRequest& q, const Side& dst, const Side& src, std::vector<int32_t>& columns,
                          std::vector<int32_t>& rows)
{
    StretchLayout layout;
    const auto v = PlanAxis({dst.y, dst.height, dst.visible.top, dst.visible.bottom, src.y, src.height, src.visible.top,
                             src.visible.bottom});
    if (!v) return layout;
    const auto h = PlanAxis(
        {dst.x, dst.width, dst.visible.left, dst.visible.right, src.x, src.width, src.visible.left, src.visible.right});
    if (!h) return layout;
    Box area;
    if (!Intersect(area, dst.visible, Box{h->targetLo, v->targetLo, h->targetHi, v->targetHi})) return layout;
    FillMap(*h, false, area.left, area.right, q.sourceWidth, columns);
    FillMap(*v, true, area.top, area.bottom, q.sourceHeight, rows);  // the system draws the first row of each share
    if (IsEmpty(area)) return layout;
    layout.kind = StretchLayout::Kind::Scale;
    layout.area = ToRect(area);
    return layout;
}

}  // namespace

StretchLayout PlanStretch(const StretchRequest& q, std::vector<int32_t>& columns, std::vector<int32_t>& rows)
{
    if (q.targetWidth <= 0 || q.targetHeight <= 0 || q.sourceWidth <= 0 || q.sourceHeight <= 0) return {};
    Side dst{q.dx, q.dy, q.dw, q.dh, {}};
    Side src{q.sx, q.sy, q.sw, q.sh, {}};
    if (!FindVisible(q, dst, src)) return {};
    // The DIB driver shortens the source by one pixel for a one-pixel target.
    if (dst.width == 1 && src.width > 1) --src.width;
    if (dst.height == 1 && src.height > 1) --src.height;
    if (src.width == dst.width && src.height == dst.height) return CopyLayout(q, dst, src);
    return ScaleLayout(q, dst, src, columns, rows);
}

}  // namespace imagesaver::stretch_detail
