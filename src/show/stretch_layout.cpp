// Where a StretchCopy draws and from where: the geometry of gdi32's StretchBlt
// between two DIB sections (visible rectangles, their clipping against each
// other, the one-pixel target adjustment, and the Bresenham walk of each axis
// with its line clipper).
//
// Everything is computed in 64 bits. The system computes in 32; the two agree
// wherever its products do not overflow, which covers every picture size.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "show/stretch.h"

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

// The pixels [lo, hi) of an extent: a negative length covers start + length + 1 .. start.
void Span(int64_t start, int64_t length, int64_t& lo, int64_t& hi)
{
    lo = start;
    hi = start + length;
    if (lo > hi) {
        lo = hi + 1;
        hi = start + 1;
    }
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
    if (src.width < 0 && dst.width > 0 &&
        (src.x + src.width + 1 < src.visible.left || src.x > src.visible.right))
        dst.x += (dst.width - mapped.right) - mapped.left;
    else if (src.width > 0 && dst.width < 0 && (src.x < src.visible.left || src.x + src.width > src.visible.right))
        dst.x -= mapped.right - (dst.width - mapped.left);
}

void ShiftUnflippedY(Side& dst, const Side& src, const Box& mapped)
{
    if (src.height < 0 && dst.height > 0 &&
        (src.y + src.height + 1 < src.visible.top || src.y > src.visible.bottom))
        dst.y += (dst.height - mapped.bottom) - mapped.top;
    else if (src.height > 0 && dst.height < 0 &&
             (src.y < src.visible.top || src.y + src.height > src.visible.bottom))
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

// ---- One axis: a Bresenham walk over (source, target) positions ----

struct Point {
    int64_t x = 0, y = 0;  // x: source position, y: target position
    friend bool operator==(const Point&, const Point&) = default;
};

struct Slope {
    int64_t dx, dy, bias;
    bool xMajor;    // the source is the longer axis
    bool negative;  // source and target run in opposite directions
};

enum : unsigned { kOutLeft = 1, kOutRight = 2, kOutTop = 4, kOutBottom = 8 };

unsigned OutCode(const Point& p, const Box& clip)
{
    unsigned code = 0;
    if (p.x < clip.left) code |= kOutLeft;
    else if (p.x >= clip.right) code |= kOutRight;
    if (p.y < clip.top) code |= kOutTop;
    else if (p.y >= clip.bottom) code |= kOutBottom;
    return code;
}

// Moves the start of the line to the first point of the walk inside `clip`.
void ClipStart(const Point& start, const Box& clip, const Slope& s, unsigned code, Point& p)
{
    const int64_t twoDx = 2 * s.dx, twoDy = 2 * s.dy;
    auto yFor = [&](int64_t m) {
        return s.xMajor ? (m * twoDy + s.bias + s.dx - 1) / twoDx : (m * twoDy - s.bias - s.dy) / twoDx + 1;
    };
    auto xFor = [&](int64_t n) {
        return s.xMajor ? (n * twoDx - s.bias - s.dx) / twoDy + 1 : (n * twoDx + s.bias + s.dy - 1) / twoDy;
    };
    const int64_t sign = s.negative ? -1 : 1;
    if (code & kOutLeft) {
        p = {clip.left, start.y + sign * yFor(clip.left - start.x)};
    } else if (code & kOutRight) {
        p = {clip.right - 1, start.y - sign * yFor(start.x - clip.right + 1)};
    } else if (code & kOutTop) {
        p = {start.x + sign * xFor(clip.top - start.y), clip.top};
    } else {
        p = {start.x - sign * xFor(start.y - clip.bottom + 1), clip.bottom - 1};
    }
}

// Moves the end of the line to the last point of the walk inside `clip`.
void ClipEnd(const Point& end, const Box& clip, const Slope& s, unsigned code, Point& p)
{
    const int64_t twoDx = 2 * s.dx, twoDy = 2 * s.dy;
    auto yFor = [&](int64_t m) {
        return s.xMajor ? (m * twoDy - s.bias + s.dx) / twoDx : (m * twoDy + s.bias - s.dy - 1) / twoDx + 1;
    };
    auto xFor = [&](int64_t n) {
        return s.xMajor ? (n * twoDx + s.bias - s.dx - 1) / twoDy + 1 : (n * twoDx - s.bias + s.dy) / twoDy;
    };
    const int64_t sign = s.negative ? -1 : 1;
    if (code & kOutLeft) {
        p = {clip.left, end.y + sign * yFor(clip.left - end.x)};
    } else if (code & kOutRight) {
        p = {clip.right - 1, end.y - sign * yFor(end.x - clip.right + 1)};
    } else if (code & kOutTop) {
        p = {end.x + sign * xFor(clip.top - end.y), clip.top};
    } else {
        p = {end.x - sign * xFor(end.y - clip.bottom + 1), clip.bottom - 1};
    }
}

// Cohen-Sutherland clipping of the line start..end (both ends included), each
// moved end landing on a point the walk visits. False when nothing is left.
bool ClipLine(const Point& start, const Point& end, const Box& clip, const Slope& s, Point& first, Point& last)
{
    first = start;
    last = end;
    unsigned startCode = OutCode(start, clip), endCode = OutCode(end, clip);
    for (int round = 0; round < 8; ++round) {  // each round settles one side of one end
        if (startCode == 0 && endCode == 0) return true;
        if (startCode & endCode) return false;
        if (startCode) {
            ClipStart(start, clip, s, startCode, first);
            startCode = OutCode(first, clip);
        } else {
            ClipEnd(end, clip, s, endCode, last);
            endCode = OutCode(last, clip);
        }
    }
    return false;
}

struct AxisWalk {
    int64_t source = 0, target = 0;          // first positions
    int64_t sourceStep = 1, targetStep = 1;  // +1 or -1
    int64_t error = 0, errorIfStep = 0, errorIfNot = 0;
    int64_t length = 0;
    bool targetMajor = false;  // the target moves every step, the source when the error is positive
    int64_t targetLo = 0, targetHi = 0;  // the target positions the walk covers, [lo, hi)
};

struct AxisInput {
    int64_t targetStart, targetLength, targetVisLo, targetVisHi;
    int64_t sourceStart, sourceLength, sourceVisLo, sourceVisHi;
};

std::optional<AxisWalk> PlanAxis(const AxisInput& in)
{
    Slope s;
    s.dx = std::abs(in.sourceLength);
    s.dy = std::abs(in.targetLength);
    s.xMajor = s.dx > s.dy;
    s.negative = (in.sourceLength < 0) != (in.targetLength < 0);
    s.bias = s.xMajor ? s.dy - s.dx : s.dx - s.dy;

    const Point start{in.sourceStart, in.targetStart};
    const Point end{in.sourceStart + in.sourceLength, in.targetStart + in.targetLength};
    const Box clip{in.sourceVisLo, in.targetVisLo, in.sourceVisHi, in.targetVisHi};
    Point first, last;
    if (!ClipLine(start, end, clip, s, first, last)) return std::nullopt;

    AxisWalk w;
    w.sourceStep = in.sourceLength < 0 ? -1 : 1;
    w.targetStep = in.targetLength < 0 ? -1 : 1;
    w.source = first.x;
    w.target = first.y;
    const int64_t m = std::abs(first.x - start.x), n = std::abs(first.y - start.y);
    if (s.xMajor) {
        w.error = 3 * s.dy - 2 * s.dx + 2 * m * s.dy - 2 * n * s.dx;
        w.errorIfStep = 2 * s.dy - 2 * s.dx;
        w.errorIfNot = 2 * s.dy;
        w.length = std::abs(last.x - first.x);
    } else {
        w.error = 3 * s.dx - 2 * s.dy + 2 * n * s.dx - 2 * m * s.dy;
        w.errorIfStep = 2 * s.dx - 2 * s.dy;
        w.errorIfNot = 2 * s.dx;
        w.length = std::abs(last.y - first.y);
    }
    w.targetMajor = !s.xMajor;
    if (!(last == end)) {  // the far corner itself is never drawn
        last.x += w.sourceStep;
        last.y += w.targetStep;
        ++w.length;
    }
    Span(first.y, last.y - first.y, w.targetLo, w.targetHi);
    return w;
}

// Fills map[t - lo] with the source position each target position t in
// [lo, hi) keeps, clamped to [0, sourceSize); narrows [lo, hi) to the
// positions the walk reaches. Where several source positions fall on one
// target position, the last one wins, or the first with `firstWins` (rows: the
// system draws only the first source row of each target row).
void FillMap(const AxisWalk& w, bool firstWins, int64_t& lo, int64_t& hi, int64_t sourceSize,
             std::vector<int32_t>& map)
{
    map.resize(static_cast<size_t>(hi - lo));
    int64_t s = w.source, t = w.target, error = w.error;
    int64_t reachedLo = hi, reachedHi = lo;
    for (int64_t k = 0; k < w.length; ++k) {
        const bool repeat = t >= reachedLo && t < reachedHi;
        if (t >= lo && t < hi && !(firstWins && repeat)) {
            map[static_cast<size_t>(t - lo)] = static_cast<int32_t>(std::clamp<int64_t>(s, 0, sourceSize - 1));
            reachedLo = std::min(reachedLo, t);
            reachedHi = std::max(reachedHi, t + 1);
        }
        const bool step = error > 0;
        error += step ? w.errorIfStep : w.errorIfNot;
        if (w.targetMajor) {
            t += w.targetStep;
            if (step) s += w.sourceStep;
        } else {
            s += w.sourceStep;
            if (step) t += w.targetStep;
        }
    }
    if (reachedLo >= reachedHi) reachedLo = reachedHi = lo;
    map.erase(map.begin() + (reachedHi - lo), map.end());
    map.erase(map.begin(), map.begin() + (reachedLo - lo));
    lo = reachedLo;
    hi = reachedHi;
}

TRect ToRect(const Box& b)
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
    layout.kind = StretchLayout::Kind::kCopy;
    layout.area = ToRect(area);
    layout.sourceX = static_cast<int32_t>(src.visible.left);
    layout.sourceY = static_cast<int32_t>(src.visible.top);
    return layout;
}

StretchLayout ScaleLayout(const StretchRequest& q, const Side& dst, const Side& src, std::vector<int32_t>& columns,
                          std::vector<int32_t>& rows)
{
    StretchLayout layout;
    const auto v = PlanAxis({dst.y, dst.height, dst.visible.top, dst.visible.bottom, src.y, src.height,
                             src.visible.top, src.visible.bottom});
    if (!v) return layout;
    const auto h = PlanAxis({dst.x, dst.width, dst.visible.left, dst.visible.right, src.x, src.width,
                             src.visible.left, src.visible.right});
    if (!h) return layout;
    Box area;
    if (!Intersect(area, dst.visible, Box{h->targetLo, v->targetLo, h->targetHi, v->targetHi})) return layout;
    FillMap(*h, false, area.left, area.right, q.sourceWidth, columns);
    FillMap(*v, true, area.top, area.bottom, q.sourceHeight, rows);
    if (IsEmpty(area)) return layout;
    layout.kind = StretchLayout::Kind::kScale;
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
