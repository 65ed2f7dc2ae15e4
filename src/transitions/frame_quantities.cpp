/*
 * Fills the table of frame quantities from the picture size, progress and step. The longer side
 * sets the revealed extent, the shorter one follows in proportion, and every other entry is a
 * half, difference or fixed multiple of these.
 */
#include "transitions/frame_quantities.h"

namespace imagesaver {

namespace {

int32_t Half(int32_t x) { return x / 2; }

}  // namespace

// Within A/5 of either end, the fold is half the distance to that end; elsewhere it is A/10. For A
// = 100, a = 10 or 90 gives 5 and a = 50 gives 10.
int32_t FoldWidth(int32_t a, int32_t A)
{
    if (a < A / 5) return Half(a);
    if (A < a + A / 5) return Half(A - a);
    return A / 10;
}

FrameQuantities ComputeFrameQuantities(int32_t W, int32_t H, int32_t progress, int32_t step)
{
    int32_t w, h, N;
    // The longer side is scaled by progress and the other kept in proportion. For example, 800x600
    // at progress 50 gives w = 400 and h = 300.
    if (W >= H) {
        w = MulDiv(W, progress, 100);
        h = MulDiv(w, H, W);
        N = MulDiv(W, step, 90);
    } else {
        h = MulDiv(H, progress, 100);
        w = MulDiv(h, W, H);
        N = MulDiv(H, step, 90);
    }
    const int32_t dx = W - w, dy = H - h;
    FrameQuantities q;
    auto set = [&q](Quantity k, int32_t v) { q.Values[static_cast<size_t>(k)] = v; };
    set(Quantity::W, W);
    set(Quantity::H, H);
    set(Quantity::w, w);
    set(Quantity::h, h);
    set(Quantity::N, N);
    set(Quantity::dx, dx);
    set(Quantity::dy, dy);
    set(Quantity::cx, Half(W));
    set(Quantity::cy, Half(H));
    set(Quantity::hw, Half(w));
    set(Quantity::hh, Half(h));
    set(Quantity::ox, Half(dx));
    set(Quantity::oy, Half(dy));
    set(Quantity::mx, Half(W + w));
    set(Quantity::my, Half(H + h));
    set(Quantity::W20, W / 20);
    set(Quantity::H20, H / 20);
    set(Quantity::foldW, FoldWidth(w, W));
    set(Quantity::foldH, FoldWidth(h, H));
    set(Quantity::w9_5, 9 * w / 5);
    set(Quantity::h9_5, 9 * h / 5);
    set(Quantity::dx9_5, 9 * dx / 5);
    set(Quantity::dy9_5, 9 * dy / 5);
    set(Quantity::half3W, Half(3 * W));
    set(Quantity::half3H, Half(3 * H));
    return q;
}

}  // namespace imagesaver
