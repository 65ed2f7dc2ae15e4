// Integer rectangles: (left, top, right, bottom), right and bottom exclusive.
#pragma once

#include <cstdint>

namespace imagesaver {

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

inline int32_t RectWidth(const TRect& r) { return r.Right - r.Left; }
inline int32_t RectHeight(const TRect& r) { return r.Bottom - r.Top; }

}  // namespace imagesaver
