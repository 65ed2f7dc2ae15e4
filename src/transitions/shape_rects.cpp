/*
 * Turns a shape's growth lengths into rectangles for a RectSink, running one axis routine once for
 * rows and once for columns. The row pass gives the routine (A, extent W, span H) and passes
 * rectangles through unchanged. The column pass gives it (B, H, W) and swaps x with y, so one
 * routine serves both axes. Ragged, spray and speckle shapes draw from the RandomGenerator as they
 * emit, so rectangles and draws come in one fixed order.
 */
#include "transitions/shape_rects.h"

#include <algorithm>

namespace imagesaver {

namespace {

// Truncates toward zero, so a negative jittered value halves toward zero: Half(-3) is -1.
int32_t Half(int32_t x) { return x / 2; }

// One axis of a band shape. "Along" runs the length of a band (x for rows),
// "across" steps from band to band (y for rows); `add` takes a rectangle in
// (along, across) terms and turns it into the picture's axes.
template <typename AddFn>
void BandAxis(int32_t length, BandMode mode, int32_t snap, int32_t extent, int32_t span, AddFn add)
{
    if (mode == BandMode::None) return;
    if (length <= extent) {
        for (int32_t a = 0; a < span + 5; a += 10) {
            // Once length is within snap of the extent the bands jump to full length and stay
            // there: extent 640, snap 20 and length 625 give 640.
            if (length + snap > extent) length = extent;
            switch (mode) {
                case BandMode::FromFar:
                case BandMode::FarThenNear:
                    add(extent - length, a, extent, a + 5);
                    break;
                case BandMode::FromNear:
                case BandMode::NearThenFar:
                    add(0, a, length, a + 5);
                    break;
                case BandMode::Comb:
                    // Comb lays both bands of each 10-pixel pair at once, the near-edge one at a +
                    // 5 and the far-edge one at a, both the same length.
                    add(0, a + 5, length, a + 10);
                    add(extent - length, a, extent, a + 5);
                    break;
                default:
                    break;
            }
        }
        return;
    }
    // Past the extent the first-pass bands are full, and length - extent is how far the bands
    // between have grown: extent 640, length 700, FromNear at a 5 gives rows 0..5 over 0..640 and
    // rows 5..10 over 0..60.
    for (int32_t a = 5; a < span + 5; a += 10) {
        add(0, a - 5, extent, a);
        // 2 * extent - length is extent - (length - extent): FromFar and NearThenFar grow the
        // second pass from the far edge, FromNear and FarThenNear from the near edge.
        if (mode == BandMode::FromFar || mode == BandMode::NearThenFar) add(2 * extent - length, a, extent, a + 5);
        if (mode == BandMode::FromNear || mode == BandMode::FarThenNear) add(0, a, length - extent, a + 5);
    }
}

// One axis of a ragged shape, in (along, across) terms as above.
template <typename AddFn>
void RaggedAxis(int32_t length, EdgeMode mode, int32_t extent, int32_t span, RandomGenerator& random, AddFn add)
{
    if (mode == EdgeMode::None) return;
    // Jitter is off once the edge has crossed the whole extent, so finished strips end straight;
    // until then its scale is a seventh of the extent.
    const int32_t q = length < extent ? extent / 7 : 0;
    const int32_t centre = Half(extent);
    // Strips start every 5 pixels but are 5 + span % 5 thick, so span 482 gives 7-pixel strips
    // that overlap.
    const int32_t thick = 5 + span % 5;
    auto jitter = [&] {
        // Separate statements fix which draw comes first; inside one expression C++ leaves that
        // order unspecified, and swapping the draws negates the jitter.
        const int32_t r1 = random.Random(q);
        const int32_t r2 = random.Random(q);
        return r1 - r2;
    };
    for (int32_t a = 0; a < span; a += 5) {
        const int32_t end = a + thick;
        switch (mode) {
            case EdgeMode::FromFar:
                add(extent - length + jitter(), a, extent, end);
                break;
            case EdgeMode::FromNear:
                add(0, a, length + jitter(), end);
                break;
            case EdgeMode::FromCentre: {
                // FromCentre opens length pixels around the centre line: extent 640 and length
                // 200, unjittered, give 220..320 and 320..420.
                const int32_t t = extent - length + jitter();
                add(Half(t), a, centre, end);
                const int32_t e = extent + length + jitter();
                add(centre, a, Half(e), end);
                break;
            }
            case EdgeMode::FromBothEdges: {
                // FromBothEdges takes half of length from each edge, each half with its own
                // jitter: extent 640 and length 200 give 540..640 and 0..100.
                const int32_t t = length + jitter();
                add(extent - Half(t), a, extent, end);
                const int32_t e = length + jitter();
                add(0, a, Half(e), end);
                break;
            }
            default:
                break;
        }
    }
}

// One axis of a spray shape, in (along, across) terms as above.
template <typename AddFn>
void SprayAxis(int32_t length, EdgeMode mode, int32_t extent, int32_t span, RandomGenerator& random, AddFn add)
{
    if (mode != EdgeMode::FromFar && mode != EdgeMode::FromNear) return;
    // The spray zone is a tenth of the extent ahead of the edge and vanishes once the wipe is
    // complete; f, the square size, stays at least 2 so the row step f / 2 is never 0.
    const int32_t e = length < extent ? extent / 10 : 0;
    const int32_t f = std::max(e / 20, 2);
    // n squares fit in the zone and the nearest k get the looser test below: extent 640 gives e
    // 64, f 3, n 21, k 16.
    const int32_t n = e / f;
    const int32_t k = ((3 * e) / f) / 4;
    // Rows are f high at a step of f / 2, so neighbours overlap; each row is the straight wipe
    // plus its squares.
    for (int32_t a = 0; a < span; a += f / 2) {
        if (mode == EdgeMode::FromFar)
            add(extent - length, a, extent, a + f);
        else
            add(0, a, length, a + f);
        for (int32_t i = n; i >= 1; --i) {
            // The draw comes before the test, so each row uses exactly n numbers whatever is kept;
            // within the nearest k, r ≤ 1 passes, and beyond them only r == 0 does.
            const int32_t r = random.Random(i);
            if (!(i <= k ? r <= 1 : r == 0)) continue;
            // Square i sits beyond the edge: from the far edge it ends f*(i-1) pixels short of
            // extent - length, and from the near edge it starts f*(i-1) past length.
            if (mode == EdgeMode::FromFar)
                add(extent - length - f * i, a, extent - length - f * i + f, a + f);
            else
                add(length + f * i - f, a, length + f * i, a + f);
        }
    }
}

}  // namespace

void BandRects(int32_t A, int32_t B, BandMode rowsMode, BandMode columnsMode, int32_t S, int32_t W, int32_t H,
               RectSink& out)
{
    BandAxis(A, rowsMode, S, W, H, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(l, t, r, b); });
    BandAxis(B, columnsMode, S, H, W, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(t, l, b, r); });
}

void RaggedRects(int32_t A, int32_t B, EdgeMode rowsMode, EdgeMode columnsMode, int32_t W, int32_t H,
                 RandomGenerator& random, RectSink& out)
{
    // Rows draw all their numbers before columns start.
    RaggedAxis(A, rowsMode, W, H, random, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(l, t, r, b); });
    RaggedAxis(B, columnsMode, H, W, random, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(t, l, b, r); });
}

void SprayRects(int32_t A, int32_t B, EdgeMode rowsMode, EdgeMode columnsMode, int32_t W, int32_t H,
                RandomGenerator& random, RectSink& out)
{
    SprayAxis(A, rowsMode, W, H, random, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(l, t, r, b); });
    SprayAxis(B, columnsMode, H, W, random, [&](int32_t l, int32_t t, int32_t r, int32_t b) { out.Add(t, l, b, r); });
}

void SpeckleRects(int32_t W, int32_t H, int progress, RandomGenerator& random, RectSink& out)
{
    // Squares grow with progress and with picture size: 640 x 480 at progress 50 gives d = 5 + 9 =
    // 14, and d is kept at least 1 so the loops advance.
    int32_t d = progress / 10 + std::min(W, H) / 50;
    if (d <= 0) d = 1;
    // Points run column by column, with one draw each whether or not a square is added; each
    // square spans 2d around its point, so neighbours overlap.
    for (int32_t x = 0; x < W; x += d)
        for (int32_t y = 0; y < H; y += d)
            if (random.Random(100) < progress) out.Add(x - d, y - d, x + d, y + d);
}

}  // namespace imagesaver
