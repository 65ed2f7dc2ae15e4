// CreateRoundRectRgn. The corner ellipse is traced one quadrant at a time by
// Alois Zingl's integer ellipse algorithm, from the middle row down: every
// step moves one column in, one row down, or both, and each row keeps the
// inset it was reached with. The upper rows mirror the lower ones; between
// them one band spans the full width.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/region/region.h"
#include "graphics/region/bands.h"
#include "graphics/region/round_rect.h"

namespace imagesaver {

namespace region_detail {

namespace {

// Fills rows.Insets for an ellipse of at least 2 by 2; returns how many rows the trace reached.
int32_t TraceEllipse(RoundRectRows& rows)
{
    const int64_t width = rows.EllipseWidth;
    const int64_t height = rows.EllipseHeight;
    const int64_t a = width - 1;
    const int64_t b = height - 1;
    const int64_t stepX = 8 * b * b;
    const int64_t stepY = 8 * a * a;
    int64_t dx = 4 * b * b * (1 - a);
    int64_t dy = 4 * a * a * (1 + b % 2);
    int64_t err = dx + dy + a * a * (b % 2);

    const int64_t middle = height / 2;
    rows.Insets.assign(static_cast<size_t>(height - middle), static_cast<int32_t>(width / 2));
    rows.Insets[0] = 0;
    int32_t reached = 1;
    int64_t x = 0;
    int64_t y = middle;
    while (x <= width / 2) {
        const int64_t e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += stepX;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += stepY;
            err += dy;
            if (y >= height) break;  // never seen, but the rows end there
            rows.Insets[static_cast<size_t>(y - middle)] = static_cast<int32_t>(x);
            ++reached;
        }
    }
    return reached;
}

// abs() as the system's 32-bit code computes it: the most negative value stays negative.
int64_t Magnitude(int32_t value) { return value == INT32_MIN ? value : std::abs(int64_t{value}); }

}  // namespace

RoundRectRows TraceRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                             int32_t ellipseHeight)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    RoundRectRows rows;
    rows.Box = {left, top, static_cast<int32_t>(int64_t{right} - 1), static_cast<int32_t>(int64_t{bottom} - 1)};
    const int64_t boxWidth = int64_t{rows.Box.Right} - rows.Box.Left;
    const int64_t boxHeight = int64_t{rows.Box.Bottom} - rows.Box.Top;
    rows.EllipseWidth = static_cast<int32_t>(std::min(boxWidth, Magnitude(ellipseWidth)));
    rows.EllipseHeight = static_cast<int32_t>(std::min(boxHeight, Magnitude(ellipseHeight)));
    if (rows.EllipseWidth < 2 || rows.EllipseHeight < 2) return rows;
    const int32_t reached = TraceEllipse(rows);
    rows.UntracedRows = static_cast<int32_t>(rows.Insets.size()) - reached;
    return rows;
}

namespace {

void AppendRow(BandWriter& out, int32_t y, const Rect& box, int32_t inset)
{
    out.AddSpan(box.Left + inset, box.Right - inset);
    out.EndRow(y, y + 1);
}

}  // namespace

}  // namespace region_detail

Region Region::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                         int32_t ellipseHeight)
{
    using namespace region_detail;
    const RoundRectRows rows = TraceRoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
    const Rect& box = rows.Box;
    if (rows.EllipseWidth < 2 || rows.EllipseHeight < 2) return Rectangle(box);

    const int32_t height = rows.EllipseHeight;
    const int32_t middle = height / 2;
    BandWriter out;
    // Upper rows: row i mirrors ellipse row height - 1 - i.
    for (int32_t i = 0; i < middle; ++i) AppendRow(out, box.Top + i, box, rows.Insets[height - 1 - i - middle]);
    // The middle row of the ellipse reaches down to where the lower corners begin.
    out.AddSpan(box.Left, box.Right);
    out.EndRow(box.Top + middle, box.Bottom - height + middle + 1);
    for (int32_t i = middle + 1; i < height; ++i) AppendRow(out, box.Bottom - height + i, box, rows.Insets[i - middle]);
    return out.Finish();
}

}  // namespace imagesaver
