// StretchCopy: moves the pixels along the layout worked out in stretch_layout.cpp.
#include "show/stretch.h"

#include <bit>
#include <cstring>

namespace imagesaver {
namespace {

using stretch_detail::StretchLayout;

size_t Offset(int32_t x) { return static_cast<size_t>(x) * 3; }

void CopyRows(Bitmap24& target, const Bitmap24& source, const StretchLayout& layout)
{
    const TRect& area = layout.area;
    const size_t bytes = Offset(RectWidth(area));
    for (int32_t y = area.Top; y < area.Bottom; ++y)
        std::memcpy(target.Row(y) + Offset(area.Left), source.Row(layout.sourceY + y - area.Top) + Offset(layout.sourceX),
                    bytes);
}

// True when the columns are consecutive source columns, left to right.
bool IsPlainRun(const std::vector<int32_t>& columns)
{
    for (size_t i = 1; i < columns.size(); ++i)
        if (columns[i] != columns[0] + static_cast<int32_t>(i)) return false;
    return true;
}

uint32_t Load4(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store4(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// One target row through the map of source byte offsets. Four pixels at a
// time are read as four bytes each and written as three whole words; the
// rest go three bytes at a time, and so does every pixel when `wideReads` is
// false (four-byte reads could pass the end of the source's pixels).
void ScaleRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count, bool wideReads)
{
    size_t i = 0;
    if (wideReads && std::endian::native == std::endian::little) {
        for (; i + 4 <= count; i += 4, out += 12) {
            const uint32_t a = Load4(in + offsets[i]), b = Load4(in + offsets[i + 1]);
            const uint32_t c = Load4(in + offsets[i + 2]), d = Load4(in + offsets[i + 3]);
            Store4(out, (a & 0xFFFFFFu) | (b << 24));
            Store4(out + 4, ((b >> 8) & 0xFFFFu) | (c << 16));
            Store4(out + 8, ((c >> 16) & 0xFFu) | (d << 8));
        }
    }
    for (; i < count; ++i, out += 3) std::memcpy(out, in + offsets[i], 3);
}

void ScaleRows(Bitmap24& target, const Bitmap24& source, const StretchLayout& layout,
               const std::vector<int32_t>& columns, const std::vector<int32_t>& rows, std::vector<uint32_t>& offsets)
{
    const TRect& area = layout.area;
    const size_t bytes = Offset(RectWidth(area));
    const bool plainRun = IsPlainRun(columns);
    offsets.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) offsets[i] = static_cast<uint32_t>(Offset(columns[i]));
    // Four bytes from any pixel stay inside the source, except from the last
    // pixel of the last row when rows have no padding.
    const bool padded = source.Stride() > Offset(source.Width());
    const int32_t lastRow = source.Height() - 1;
    const uint8_t* previous = nullptr;
    for (size_t j = 0; j < rows.size(); ++j) {
        uint8_t* out = target.Row(area.Top + static_cast<int32_t>(j)) + Offset(area.Left);
        const uint8_t* in = source.Row(rows[j]);
        if (j > 0 && rows[j] == rows[j - 1]) std::memcpy(out, previous, bytes);
        else if (plainRun) std::memcpy(out, in + offsets[0], bytes);
        else ScaleRow(out, in, offsets.data(), offsets.size(), padded || rows[j] != lastRow);
        previous = out;
    }
}

}  // namespace

void StretchCopy(Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap24& source,
                 int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    // The maps keep their capacity, so steady drawing allocates nothing.
    thread_local std::vector<int32_t> columns, rows;
    thread_local std::vector<uint32_t> offsets;
    const stretch_detail::StretchRequest request{target.Width(), target.Height(), source.Width(), source.Height(),
                                                 dx, dy, dw, dh, sx, sy, sw, sh};
    const StretchLayout layout = stretch_detail::PlanStretch(request, columns, rows);
    switch (layout.kind) {
    case StretchLayout::Kind::kNothing:
        break;
    case StretchLayout::Kind::kCopy:
        CopyRows(target, source, layout);
        break;
    case StretchLayout::Kind::kScale:
        ScaleRows(target, source, layout, columns, rows, offsets);
        break;
    }
}

}  // namespace imagesaver
