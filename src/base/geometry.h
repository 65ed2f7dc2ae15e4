// Integer geometry shared by the show: rectangles (left, top, right, bottom)
// with right and bottom exclusive; halving rounds toward zero.
#pragma once

#include <cstdint>

namespace imagesaver {

struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline int32_t RectWidth(const Rect& r) { return r.Right - r.Left; }
inline int32_t RectHeight(const Rect& r) { return r.Bottom - r.Top; }

inline bool IsEmptyRect(const Rect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// The common part of a and b; the empty rectangle (0, 0, 0, 0) when they do not meet.
Rect IntersectRect(const Rect& a, const Rect& b);
// The smallest rectangle holding a and b; an empty one counts as nothing.
Rect UnionRect(const Rect& a, const Rect& b);

inline Rect OffsetRect(const Rect& r, int32_t dx, int32_t dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// a * b / c from the exact product, rounded to the nearest integer with
// halves away from zero; -1 when c is 0 (as the Windows MulDiv answers).
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The largest rectangle with the proportions of `source` centred in `bounds`.
Rect FitRect(const Rect& source, const Rect& bounds);

}  // namespace imagesaver
