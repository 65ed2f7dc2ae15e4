// One axis of a scaled copy, as gdi32 walks it: a Bresenham line from
// (source start, target start) toward the far corner, with the line clipper
// that moves its ends to the first and last points inside both visible ranges
// and the error term to start from there.
//
// Everything is computed in 64 bits. The system computes in 32; the two agree
// wherever its products do not overflow, which covers every picture size.
#include <algorithm>
#include <cstdlib>

#include "graphics/stretch/kernels.h"

namespace imagesaver::stretch_detail {
namespace {

// The clip rectangle: x is the source axis, y the target axis.
struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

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
    if (p.x < clip.left)
        code |= kOutLeft;
    else if (p.x >= clip.right)
        code |= kOutRight;
    if (p.y < clip.top)
        code |= kOutTop;
    else if (p.y >= clip.bottom)
        code |= kOutBottom;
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

}  // namespace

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

void FillMap(const AxisWalk& w, bool firstWins, int64_t& lo, int64_t& hi, int64_t sourceSize, std::vector<int32_t>& map)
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

}  // namespace imagesaver::stretch_detail
