/*
 * Rectangle helpers and a rounding MulDiv. FitRect scales a source's proportions into bounds and
 * centres the result.
 */
#include "base/geometry.h"

#include <algorithm>

#include <cstdlib>

namespace imagesaver {

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    // Division by zero answers -1 rather than trapping.
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = static_cast<uint64_t>(product < 0 ? -product : product);
    const uint64_t divisor = static_cast<uint64_t>(c < 0 ? -static_cast<int64_t>(c) : c);
    // Rounding works on magnitudes, so halves go away from zero: MulDiv(5, 1, 2) gives 3, and
    // MulDiv(-5, 1, 2) gives -3.
    const uint64_t rounded = (magnitude + divisor / 2) / divisor;
    const int64_t result = negative ? -static_cast<int64_t>(rounded) : static_cast<int64_t>(rounded);
    return static_cast<int32_t>(result);
}

Rect IntersectRect(const Rect& a, const Rect& b)
{
    const Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
    return IsEmptyRect(r) ? Rect{} : r;
}

Rect UnionRect(const Rect& a, const Rect& b)
{
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

Rect FitRect(const Rect& source, const Rect& bounds)
{
    const int32_t sw = RectWidth(source), sh = RectHeight(source);
    const int32_t bw = RectWidth(bounds), bh = RectHeight(bounds);
    int32_t width, height;
    // The side that scales less decides the fit. For a 400x300 source in 800x800 bounds, 800/300
    // is greater than 800/400, so the width is 800 and the height is MulDiv(300, 800, 400), which
    // is 600.
    if (static_cast<double>(bh) / sh > static_cast<double>(bw) / sw) {
        width = bw;
        height = MulDiv(sh, bw, sw);
    } else {
        width = MulDiv(sw, bh, sh);
        height = bh;
    }
    // Integer halving gives any odd pixel of slack to the right or bottom. In the 400x300 example
    // the top is moved by 100, giving {0, 100, 800, 700}.
    return OffsetRect({0, 0, width, height}, bounds.Left + (bw - width) / 2, bounds.Top + (bh - height) / 2);
}

}  // namespace imagesaver
