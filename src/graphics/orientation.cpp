#include "graphics/orientation.h"

#include <cstddef>
#include <cstring>

namespace imagesaver {

namespace {

// Where the upright pixel (x, y) is found in a stored w x h picture.
struct Source {
    int32_t X, Y;
};

Source StoredPixel(uint8_t orientation, int32_t x, int32_t y, int32_t w, int32_t h)
{
    switch (orientation) {
        case 2: return {w - 1 - x, y};
        case 3: return {w - 1 - x, h - 1 - y};
        case 4: return {x, h - 1 - y};
        case 5: return {y, x};
        case 6: return {y, h - 1 - x};
        case 7: return {w - 1 - y, h - 1 - x};
        case 8: return {w - 1 - y, x};
        default: return {x, y};
    }
}

}  // namespace

bool SwapsSides(uint8_t orientation) { return orientation >= 5 && orientation <= 8; }

Bitmap24 Upright(Bitmap24&& stored, uint8_t orientation)
{
    if (orientation < 2 || orientation > 8 || stored.Empty()) return std::move(stored);
    const int32_t w = stored.Width(), h = stored.Height();
    Bitmap24 upright = SwapsSides(orientation) ? Bitmap24(h, w) : Bitmap24(w, h);
    const auto at = [&](Source s) { return stored.Row(s.Y) + static_cast<ptrdiff_t>(s.X) * 3; };
    for (int32_t y = 0; y < upright.Height(); ++y) {
        // Along an upright row the stored pixel moves by a fixed step: a pixel or a row either way.
        const uint8_t* in = at(StoredPixel(orientation, 0, y, w, h));
        const ptrdiff_t step = upright.Width() > 1 ? at(StoredPixel(orientation, 1, y, w, h)) - in : 0;
        uint8_t* out = upright.Row(y);
        for (int32_t x = 0; x < upright.Width(); ++x, out += 3) std::memcpy(out, in + step * x, 3);
    }
    return upright;
}

}  // namespace imagesaver
