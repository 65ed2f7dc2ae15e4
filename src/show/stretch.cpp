// StretchCopy: moves the pixels along the layout worked out in stretch_layout.cpp.
#include "show/stretch.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define IMAGESAVER_SHUFFLE_ROWS 1
#endif

namespace imagesaver {
namespace {

using stretch_detail::StretchLayout;

size_t Offset(int32_t x) { return static_cast<size_t>(x) * 3; }

void CopyRows(Bitmap24& target, const Bitmap24& source, const StretchLayout& layout)
{
    const TRect& area = layout.area;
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

#ifdef IMAGESAVER_SHUFFLE_ROWS
// Five target pixels (15 bytes) gathered with one or two 16-byte source
// loads and byte shuffles. Each chunk stores 16 bytes, so its last byte is
// rewritten by the next chunk: a row takes only the chunks whose 16th byte is
// still one of its pixels, and finishes with ScaleRow. Every load lies
// inside the source row's pixels (a load that would pass their end starts
// earlier); a chunk whose bytes span more than 32 source bytes, or a row
// narrower than a load, is copied by ScaleRow.
struct ShuffleChunk {
    uint8_t low[16];   // target byte -> byte of the load at `base`, 0x80 for none
    uint8_t high[16];  // the same for the load at `base + 16`
    uint32_t base = 0;
    uint8_t loads = 0;  // 0: scalar, 1 or 2
};

constexpr size_t kChunkPixels = 5;
constexpr size_t kShuffleMinRows = 16;

bool HasShuffle()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    return has;
}

ShuffleChunk PlanChunk(const uint32_t* offsets, size_t rowBytes)
{
    ShuffleChunk chunk;
    const auto [lo, hi] = std::minmax_element(offsets, offsets + kChunkPixels);
    const size_t first = *lo, end = *hi + size_t{3};
    for (size_t load = 16; load <= 32; load += 16) {
        if (rowBytes < load || std::min(first, rowBytes - load) + load < end) continue;
        chunk.base = static_cast<uint32_t>(std::min(first, rowBytes - load));
        chunk.loads = static_cast<uint8_t>(load / 16);
        break;
    }
    std::memset(chunk.low, 0x80, 16);
    std::memset(chunk.high, 0x80, 16);
    if (chunk.loads == 0) return chunk;
    for (size_t k = 0; k < kChunkPixels * 3; ++k) {
        const size_t at = offsets[k / 3] + k % 3 - chunk.base;
        (at < 16 ? chunk.low[k] : chunk.high[k]) = static_cast<uint8_t>(at % 16);
    }
    return chunk;
}

// The chunks for a row of `count` pixels read through `offsets` from rows of
// `rowBytes` pixel bytes. False when too few of them can be shuffled to gain
// anything (strong shrinking).
bool PlanChunks(const std::vector<uint32_t>& offsets, size_t rowBytes, std::vector<ShuffleChunk>& chunks)
{
    const size_t count = offsets.size();
    chunks.resize(count > kChunkPixels ? (count - 1) / kChunkPixels : 0);
    size_t shuffled = 0;
    for (size_t c = 0; c < chunks.size(); ++c) {
        chunks[c] = PlanChunk(offsets.data() + c * kChunkPixels, rowBytes);
        shuffled += chunks[c].loads != 0;
    }
    return shuffled > 0 && shuffled * 4 >= chunks.size() * 3;
}

__attribute__((target("ssse3"))) void ShuffleRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count,
                                                 const std::vector<ShuffleChunk>& chunks, bool wideReads)
{
    for (const ShuffleChunk& chunk : chunks) {
        if (chunk.loads == 0) {
            ScaleRow(out, in, offsets, kChunkPixels, wideReads);
        } else {
            const uint8_t* from = in + chunk.base;
            __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk.low)));
            if (chunk.loads == 2)
                v = _mm_or_si128(v, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk.high))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        }
        out += kChunkPixels * 3;
        offsets += kChunkPixels;
    }
    const size_t done = chunks.size() * kChunkPixels;
    ScaleRow(out, in, offsets, count - done, wideReads);
}
#else
struct ShuffleChunk {};
constexpr size_t kShuffleMinRows = 0;
bool HasShuffle() { return false; }
bool PlanChunks(const std::vector<uint32_t>&, size_t, std::vector<ShuffleChunk>&) { return false; }
void ShuffleRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count,
                const std::vector<ShuffleChunk>&, bool wideReads)
{
    ScaleRow(out, in, offsets, count, wideReads);
}
#endif

struct RowMaps {
    std::vector<uint32_t> offsets;
    std::vector<ShuffleChunk> chunks;
};

void ScaleRows(Bitmap24& target, const Bitmap24& source, const StretchLayout& layout,
               const std::vector<int32_t>& columns, const std::vector<int32_t>& rows, RowMaps& maps)
{
    const TRect& area = layout.area;
    const size_t bytes = Offset(RectWidth(area));
    const bool plainRun = IsPlainRun(columns);
    std::vector<uint32_t>& offsets = maps.offsets;
    offsets.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) offsets[i] = static_cast<uint32_t>(Offset(columns[i]));
    // Planning the chunks pays off only over many rows.
    size_t drawnRows = 0;
    for (size_t j = 0; j < rows.size(); ++j) drawnRows += j == 0 || rows[j] != rows[j - 1];
    const bool shuffle = !plainRun && drawnRows >= kShuffleMinRows && HasShuffle() &&
                         PlanChunks(offsets, Offset(source.Width()), maps.chunks);
    // Four bytes from any pixel stay inside the source, except from the last
    // pixel of the last row when rows have no padding.
    const bool padded = source.Stride() > Offset(source.Width());
    const int32_t lastRow = source.Height() - 1;
    const uint8_t* previous = nullptr;
    for (size_t j = 0; j < rows.size(); ++j) {
        uint8_t* out = target.Row(area.Top + static_cast<int32_t>(j)) + Offset(area.Left);
        const uint8_t* in = source.Row(rows[j]);
        const bool wideReads = padded || rows[j] != lastRow;
        if (j > 0 && rows[j] == rows[j - 1])
            std::memcpy(out, previous, bytes);
        else if (plainRun)
            std::memcpy(out, in + offsets[0], bytes);
        else if (shuffle)
            ShuffleRow(out, in, offsets.data(), offsets.size(), maps.chunks, wideReads);
        else
            ScaleRow(out, in, offsets.data(), offsets.size(), wideReads);
        previous = out;
    }
}

}  // namespace

void StretchCopy(Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap24& source, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh)
{
    // The maps keep their capacity, so steady drawing allocates nothing.
    thread_local std::vector<int32_t> columns, rows;
    thread_local RowMaps maps;
    const stretch_detail::StretchRequest request{
        target.Width(), target.Height(), source.Width(), source.Height(), dx, dy, dw, dh, sx, sy, sw, sh};
    const StretchLayout layout = stretch_detail::PlanStretch(request, columns, rows);
    switch (layout.kind) {
        case StretchLayout::Kind::kNothing:
            break;
        case StretchLayout::Kind::kCopy:
            CopyRows(target, source, layout);
            break;
        case StretchLayout::Kind::kScale:
            ScaleRows(target, source, layout, columns, rows, maps);
            break;
    }
}

}  // namespace imagesaver
