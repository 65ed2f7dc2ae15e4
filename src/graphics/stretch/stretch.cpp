// StretchCopy: moves the pixels along the layout worked out in
// stretch_layout.cpp, a row at a time through the row gatherers of
// stretch_row.cpp, stretch_shuffle.cpp and stretch_permute.cpp.
#include "graphics/stretch/kernels.h"

#include <algorithm>
#include <cstring>

namespace imagesaver {
namespace stretch_detail {
namespace {

size_t Offset(int32_t x) { return static_cast<size_t>(x) * 3; }

void CopyRows(Bitmap24& target, const Bitmap24& source, const StretchLayout& layout)
{
    const Rect& area = layout.area;
    const size_t bytes = Offset(RectWidth(area));
    for (int32_t y = area.Top; y < area.Bottom; ++y)
        std::memcpy(target.Row(y) + Offset(area.Left),
                    source.Row(layout.sourceY + y - area.Top) + Offset(layout.sourceX), bytes);
}

// True when the columns are consecutive source columns, left to right.
bool IsPlainRun(const std::vector<int32_t>& columns)
{
    for (size_t i = 1; i < columns.size(); ++i)
        if (columns[i] != columns[0] + static_cast<int32_t>(i)) return false;
    return true;
}

// Planning a row's chunks pays off only over this many drawn rows.
constexpr size_t kMinRowsToPlan = 16;
// Each source row is prefetched this many target rows before it is drawn.
constexpr size_t kRowsAhead = 2;
constexpr size_t kLine = 64;  // bytes of a cache line

// How the distinct rows of one copy are gathered.
enum class RowWay : uint8_t { Plain, Scalar, Insert, Shuffle, Permute };

// The column map and what the kernels made of it; kept per thread, so steady
// drawing allocates nothing.
struct RowMaps {
    std::vector<uint32_t> offsets;  // source byte offset of each target pixel
    ShufflePlan shuffle;
    PermutePlan permute;
};

RowWay ChooseWay(RowKernel kernel, const std::vector<int32_t>& columns, size_t drawnRows, size_t rowBytes,
                 RowMaps& maps)
{
    if (IsPlainRun(columns)) return RowWay::Plain;
    const bool plan = drawnRows >= kMinRowsToPlan;
    if (plan && kernel >= RowKernel::Avx512 && maps.permute.Plan(maps.offsets, rowBytes)) return RowWay::Permute;
    if (plan && kernel >= RowKernel::Ssse3 && maps.shuffle.Plan(maps.offsets, rowBytes)) return RowWay::Shuffle;
    return kernel >= RowKernel::Sse41 ? RowWay::Insert : RowWay::Scalar;
}

void GatherRow(RowWay way, uint8_t* out, const uint8_t* in, const RowMaps& maps, bool wideReads)
{
    const std::vector<uint32_t>& offsets = maps.offsets;
    switch (way) {
        case RowWay::Plain:
            std::memcpy(out, in + offsets[0], offsets.size() * 3);
            break;
        case RowWay::Scalar:
            ScaleRow(out, in, offsets.data(), offsets.size(), wideReads);
            break;
        case RowWay::Insert:
            if (wideReads)
                InsertRow(out, in, offsets.data(), offsets.size());
            else
                ScaleRow(out, in, offsets.data(), offsets.size(), false);
            break;
        case RowWay::Shuffle:
            maps.shuffle.Row(out, in, offsets, wideReads);
            break;
        case RowWay::Permute:
            maps.permute.Row(out, in);
            break;
    }
}

// Whether the hardware prefetchers keep up on their own with rows that read
// bytes [lo, hi) of their source rows and write `bytes`: they do when the
// rows read one stretch of memory (about whole rows, each the same as the
// last or the next one down) at no more than twice the pace they write.
bool PrefetchersKeepUp(const std::vector<int32_t>& rows, size_t lo, size_t hi, size_t rowBytes, size_t bytes)
{
    if (lo >= kLine || hi + kLine <= rowBytes || hi - lo > 2 * bytes) return false;
    for (size_t j = 1; j < rows.size(); ++j)
        if (rows[j] != rows[j - 1] && rows[j] != rows[j - 1] + 1) return false;
    return true;
}

// Asks for the lines holding bytes [lo, hi) of a source row that a later
// target row reads, so that they arrive while the rows before it are drawn.
void Prefetch(const uint8_t* row, size_t lo, size_t hi)
{
    for (size_t at = lo; at < hi; at += kLine) __builtin_prefetch(row + at);
    __builtin_prefetch(row + hi - 1);
}

// The rows that are not copies of the row above.
size_t DrawnRows(const std::vector<int32_t>& rows)
{
    size_t drawn = 0;
    for (size_t j = 0; j < rows.size(); ++j) drawn += j == 0 || rows[j] != rows[j - 1];
    return drawn;
}

// What the rows of one copy share.
struct RowsPlan {
    RowWay way;
    size_t lo, hi;  // the bytes of a source row that each target row reads
    bool prefetch;
};

RowsPlan PlanRows(RowKernel kernel, const Bitmap24& source, const std::vector<int32_t>& columns,
                  const std::vector<int32_t>& rows, RowMaps& maps)
{
    maps.offsets.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) maps.offsets[i] = static_cast<uint32_t>(Offset(columns[i]));
    const auto [first, last] = std::minmax_element(maps.offsets.begin(), maps.offsets.end());
    RowsPlan plan;
    plan.lo = *first;
    plan.hi = *last + size_t{3};
    const size_t rowBytes = Offset(source.Width());
    plan.way = ChooseWay(kernel, columns, DrawnRows(rows), rowBytes, maps);
    plan.prefetch = !PrefetchersKeepUp(rows, plan.lo, plan.hi, rowBytes, maps.offsets.size() * 3);
    return plan;
}

void ScaleRows(RowKernel kernel, Bitmap24& target, const Bitmap24& source, const StretchLayout& layout,
               const std::vector<int32_t>& columns, const std::vector<int32_t>& rows, RowMaps& maps)
{
    const RowsPlan plan = PlanRows(kernel, source, columns, rows, maps);
    const Rect& area = layout.area;
    const size_t bytes = Offset(RectWidth(area));
    // Four bytes from any pixel stay inside the source, except from the last
    // pixel of the last row when rows have no padding.
    const bool padded = source.Stride() > Offset(source.Width());
    const int32_t lastRow = source.Height() - 1;
    const uint8_t* previous = nullptr;
    for (size_t j = 0; j < rows.size(); ++j) {
        const size_t ahead = j + kRowsAhead;
        if (plan.prefetch && ahead < rows.size() && rows[ahead] != rows[ahead - 1])
            Prefetch(source.Row(rows[ahead]), plan.lo, plan.hi);
        uint8_t* out = target.Row(area.Top + static_cast<int32_t>(j)) + Offset(area.Left);
        if (j > 0 && rows[j] == rows[j - 1])
            std::memcpy(out, previous, bytes);
        else
            GatherRow(plan.way, out, source.Row(rows[j]), maps, padded || rows[j] != lastRow);
        previous = out;
    }
}

}  // namespace

CpuLevel LevelNeeded(RowKernel kernel)
{
    switch (kernel) {
        case RowKernel::Scalar:
            return CpuLevel::Scalar;
        case RowKernel::Ssse3:
            return CpuLevel::Ssse3;
        case RowKernel::Sse41:
            return CpuLevel::Sse41;
        case RowKernel::Avx512:
            return CpuLevel::Avx512;
    }
    return CpuLevel::Avx512;
}

bool CpuRuns(RowKernel kernel) { return LevelNeeded(kernel) <= AllowedCpuLevel(); }

RowKernel BestRowKernel(CpuLevel level)
{
    for (RowKernel kernel : {RowKernel::Avx512, RowKernel::Sse41, RowKernel::Ssse3})
        if (LevelNeeded(kernel) <= level) return kernel;
    return RowKernel::Scalar;
}

void StretchCopyWith(RowKernel kernel, Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                     const Bitmap24& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    // The maps keep their capacity, so steady drawing allocates nothing.
    thread_local std::vector<int32_t> columns, rows;
    thread_local RowMaps maps;
    const StretchRequest request{
        target.Width(), target.Height(), source.Width(), source.Height(), dx, dy, dw, dh, sx, sy, sw, sh};
    const StretchLayout layout = PlanStretch(request, columns, rows);
    switch (layout.kind) {
        case StretchLayout::Kind::Nothing:
            break;
        case StretchLayout::Kind::Copy:
            CopyRows(target, source, layout);
            break;
        case StretchLayout::Kind::Scale:
            ScaleRows(kernel, target, source, layout, columns, rows, maps);
            break;
    }
}

}  // namespace stretch_detail

void StretchCopy(Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap24& source, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh)
{
    stretch_detail::StretchCopyWith(stretch_detail::BestRowKernel(AllowedCpuLevel()), target, dx, dy, dw, dh, source,
                                    sx, sy, sw, sh);
}

}  // namespace imagesaver
