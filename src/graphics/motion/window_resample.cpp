#include "graphics/motion/window_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define IMAGESAVER_WINDOW_VECTORS 1
#endif

namespace imagesaver {

namespace {

constexpr int64_t kOne = 65536;
constexpr size_t kChunkPixels = 4;  // target pixels a column chunk makes at most
constexpr int32_t kChunkSpan = 5;   // source pixels one 16-byte load holds whole

uint8_t Blend(uint32_t a, uint32_t b, uint32_t weight)
{
    return static_cast<uint8_t>((a * (256 - weight) + b * weight + 128) >> 8);
}

void BlendRowsScalar(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) out[i] = Blend(a[i], b[i], weight);
}

void BlendColumnsScalar(const uint8_t* blended, const WindowResampler::Tap* taps, int32_t first, int32_t origin,
                        int32_t end, uint8_t* out)
{
    for (int32_t x = first; x < end; ++x) {
        const WindowResampler::Tap& t = taps[x];
        const uint8_t* p = blended + static_cast<size_t>(t.Index - origin) * 3;
        const uint8_t* q = p + static_cast<size_t>(t.Next) * 3;
        uint8_t* o = out + static_cast<size_t>(x) * 3;
        o[0] = Blend(p[0], q[0], t.Weight);
        o[1] = Blend(p[1], q[1], t.Weight);
        o[2] = Blend(p[2], q[2], t.Weight);
    }
}

#if IMAGESAVER_WINDOW_VECTORS
// Sixteen bytes a round: both rows widened to 16 bits, weighted and summed.
__attribute__((target("sse2"))) void BlendRowsSse2(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out,
                                                   size_t bytes)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(weight)),
                  wa = _mm_set1_epi16(static_cast<int16_t>(256 - weight));
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wa),
                                                                      _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wb)),
                                                        half),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wa),
                                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wb)),
                                                        half),
                                          8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    BlendRowsScalar(a + i, b + i, weight, out + i, bytes - i);
}
#endif

}  // namespace

// Chunks of up to four target pixels whose source pixels lie within one
// 16-byte load: for each, the load's offset in the blended row, two byte
// shuffles (the left and the right pixel of each tap) and the right weights
// of its 16 byte lanes. Only chunks whose load stays inside the used columns
// and whose 16-byte store stays inside the area are planned; the scalar
// reference draws the rest of the row.
void WindowResampler::PlanChunks(int32_t origin, int32_t width, size_t usedBytes)
{
    shuffles_.clear();
    weights_.clear();
    chunkSources_.clear();
    chunkCounts_.clear();
    vectorEnd_ = 0;
    int32_t x = 0;
    while (x < width) {
        const int32_t first = columns_[static_cast<size_t>(x)].Index;
        int32_t count = 0;
        while (count < static_cast<int32_t>(kChunkPixels) && x + count < width) {
            const Tap& t = columns_[static_cast<size_t>(x + count)];
            if (t.Index + t.Next - first >= kChunkSpan) break;
            ++count;
        }
        const size_t load = static_cast<size_t>(first - origin) * 3;
        if (load + 16 > usedBytes || static_cast<size_t>(x) * 3 + 16 > static_cast<size_t>(width) * 3) break;
        uint8_t left[16], right[16];
        uint16_t weights[16];
        std::fill_n(left, 16, uint8_t{0x80});
        std::fill_n(right, 16, uint8_t{0x80});
        std::fill_n(weights, 16, uint16_t{0});
        for (int32_t j = 0; j < count; ++j) {
            const Tap& t = columns_[static_cast<size_t>(x + j)];
            for (int k = 0; k < 3; ++k) {
                const auto lane = static_cast<size_t>(j * 3 + k);
                left[lane] = static_cast<uint8_t>((t.Index - first) * 3 + k);
                right[lane] = static_cast<uint8_t>((t.Index + t.Next - first) * 3 + k);
                weights[lane] = t.Weight;
            }
        }
        shuffles_.insert(shuffles_.end(), left, left + 16);
        shuffles_.insert(shuffles_.end(), right, right + 16);
        weights_.insert(weights_.end(), weights, weights + 16);
        chunkSources_.push_back(static_cast<int32_t>(load));
        chunkCounts_.push_back(static_cast<uint8_t>(count));
        x += count;
        vectorEnd_ = x;
    }
}

#if IMAGESAVER_WINDOW_VECTORS
// The planned chunks of one row; answers the target pixels drawn.
__attribute__((target("ssse3"))) int32_t WindowResampler::BlendColumnsVector(const uint8_t* blended, uint8_t* out) const
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(256);
    const size_t chunks = chunkCounts_.size();
    const auto* shuffles = reinterpret_cast<const __m128i*>(shuffles_.data());
    const auto* weights = reinterpret_cast<const __m128i*>(weights_.data());
    uint8_t* at = out;
    for (size_t c = 0; c < chunks; ++c) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + chunkSources_[c]));
        const __m128i l = _mm_shuffle_epi8(pixels, _mm_loadu_si128(shuffles + 2 * c));
        const __m128i r = _mm_shuffle_epi8(pixels, _mm_loadu_si128(shuffles + 2 * c + 1));
        const __m128i wLo = _mm_loadu_si128(weights + 2 * c), wHi = _mm_loadu_si128(weights + 2 * c + 1);
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), _mm_sub_epi16(full, wLo)),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(r, zero), wLo)),
                          half),
            8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(l, zero), _mm_sub_epi16(full, wHi)),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(r, zero), wHi)),
                          half),
            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(lo, hi));
        at += static_cast<size_t>(chunkCounts_[c]) * 3;
    }
    return vectorEnd_;
}
#else
int32_t WindowResampler::BlendColumnsVector(const uint8_t*, uint8_t*) const { return 0; }
#endif

void WindowResampler::PlanAxis(double start, double length, int32_t count, int32_t sourceLength, std::vector<Tap>& taps)
{
    taps.resize(static_cast<size_t>(std::max(count, 0)));
    const auto fixedStart = static_cast<int64_t>(std::llround(start * kOne));
    const auto fixedLength = static_cast<int64_t>(std::llround(length * kOne));
    const int64_t last = static_cast<int64_t>(sourceLength - 1) * kOne;
    for (int32_t x = 0; x < count; ++x) {
        const int64_t u =
            std::clamp(fixedStart + (2 * x + 1) * fixedLength / (2 * int64_t{count}) - kOne / 2, int64_t{0}, last);
        Tap& t = taps[static_cast<size_t>(x)];
        if (sourceLength < 2) {
            t = {0, 0, 0};
            continue;
        }
        const auto s = static_cast<int32_t>(std::min(u / kOne, int64_t{sourceLength - 2}));
        t = {s, static_cast<uint16_t>((u - int64_t{s} * kOne) >> 8), 1};
    }
}

void WindowResampler::Draw(const Bitmap24& source, const SourceWindow& window, Bitmap24& target, const Rect& area)
{
    DrawAt(AllowedCpuLevel(), source, window, target, area);
}

void WindowResampler::DrawAt(CpuLevel level, const Bitmap24& source, const SourceWindow& window, Bitmap24& target,
                             const Rect& area)
{
    if (source.Empty() || IsEmptyRect(area)) return;
    const int32_t w = RectWidth(area), h = RectHeight(area);
    PlanAxis(window.Left, window.Width, w, source.Width(), columns_);
    PlanAxis(window.Top, window.Height, h, source.Height(), rows_);
    const int32_t origin = columns_.front().Index, end = columns_.back().Index + columns_.back().Next + 1;
    const size_t usedBytes = static_cast<size_t>(end - origin) * 3;
    blended_.resize(usedBytes);
    const bool vectors = level >= CpuLevel::Ssse3;
    if (vectors) PlanChunks(origin, w, usedBytes);
    for (int32_t y = 0; y < h; ++y) {
        const Tap& r = rows_[static_cast<size_t>(y)];
        const uint8_t* a = source.Row(r.Index) + static_cast<size_t>(origin) * 3;
        const uint8_t* blended = a;
        if (r.Weight != 0) {
            const uint8_t* b = source.Row(r.Index + r.Next) + static_cast<size_t>(origin) * 3;
#if IMAGESAVER_WINDOW_VECTORS
            if (level >= CpuLevel::Sse2)
                BlendRowsSse2(a, b, r.Weight, blended_.data(), usedBytes);
            else
#endif
                BlendRowsScalar(a, b, r.Weight, blended_.data(), usedBytes);
            blended = blended_.data();
        }
        uint8_t* out = target.Row(area.Top + y) + static_cast<size_t>(area.Left) * 3;
        const int32_t done = vectors ? BlendColumnsVector(blended, out) : 0;
        BlendColumnsScalar(blended, columns_.data(), done, origin, w, out);
    }
}

}  // namespace imagesaver
