#include "graphics/motion/window_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define IMAGESAVER_WINDOW_VECTORS 1
#endif

namespace imagesaver {

namespace {

constexpr int64_t kOne = 65536;
constexpr int32_t kWeightOne = 128;   // the sum of a tap's two weights
constexpr int kWeightShift = 9;       // 16 fractional bits down to 7
constexpr size_t kLaneBytes = 16;     // one shuffle's bytes: a load, and a chunk's output at most
constexpr int32_t kChunkPixels = 5;   // target pixels a column chunk makes at most
constexpr int32_t kChunkSpan = 5;     // source pixels one 16-byte load holds whole
constexpr size_t kPairBytes = 64;     // the plan of two chunks: their left halves, then their right halves
constexpr size_t kGroupBytes = 32;    // output bytes an AVX-512 group makes
constexpr size_t kWindowBytes = 128;  // the blended bytes a group picks its pairs from at most

// Source rows are asked for this many target rows before they are blended:
// the processor's own prefetching restarts at each page and falls behind.
constexpr int32_t kRowsAhead = 2;
constexpr size_t kCacheLine = 64;

void Prefetch(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; i += kCacheLine) __builtin_prefetch(bytes + i);
}

uint8_t Blend(uint32_t a, uint32_t b, uint32_t weight)
{
    return static_cast<uint8_t>((a * (kWeightOne - weight) + b * weight + kWeightOne / 2) >> 7);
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
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(kWeightOne / 2);
    const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(weight)),
                  wa = _mm_set1_epi16(static_cast<int16_t>(kWeightOne - weight));
    const auto blend = [&](__m128i x, __m128i y) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)), half), 7);
    };
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    BlendRowsScalar(a + i, b + i, weight, out + i, bytes - i);
}

// (sum + 64) >> 7 of each 16-bit lane, as a rounding high multiply by 256.
__attribute__((target("avx2"))) __m256i Round7(__m256i sums)
{
    return _mm256_mulhrs_epi16(sums, _mm256_set1_epi16(256));
}
__attribute__((target("ssse3"))) __m128i Round7(__m128i sums) { return _mm_mulhrs_epi16(sums, _mm_set1_epi16(256)); }

// Thirty-two bytes a round: the two rows' bytes paired and each pair
// multiplied by (128 - weight, weight) and summed in one step. A weight of 0
// never comes here (such a row is copied), so both weights fit a signed byte.
__attribute__((target("avx2"))) void BlendRowsAvx2(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out,
                                                   size_t bytes)
{
    const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>(((weight) << 8) | (kWeightOne - weight)));
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i lo = Round7(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(x, y), weights));
        const __m256i hi = Round7(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(x, y), weights));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    // The tail runs in SSE encoding: clear the upper halves first (the
    // compiler leaves this out before a tail call), or every SSE instruction
    // after it pays for merging them.
    _mm256_zeroupper();
    BlendRowsSse2(a + i, b + i, weight, out + i, bytes - i);
}

#define IMAGESAVER_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

IMAGESAVER_AVX512 __m512i Round7(__m512i sums) { return _mm512_mulhrs_epi16(sums, _mm512_set1_epi16(256)); }

// The same 64 bytes a round.
IMAGESAVER_AVX512 void BlendRowsAvx512(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes)
{
    const __m512i weights = _mm512_set1_epi16(static_cast<int16_t>((weight << 8) | (kWeightOne - weight)));
    size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
        const __m512i x = _mm512_loadu_si512(a + i), y = _mm512_loadu_si512(b + i);
        const __m512i lo = Round7(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(x, y), weights));
        const __m512i hi = Round7(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(x, y), weights));
        _mm512_storeu_si512(out + i, _mm512_packus_epi16(lo, hi));
    }
    BlendRowsAvx2(a + i, b + i, weight, out + i, bytes - i);
}
#endif

// The bytes a tap's output byte blends, as offsets from `base` in the blended
// row, and their weights. A tap of weight 0 pairs its left byte with itself at
// 64 and 64, as 128 does not fit a signed byte.
struct BytePair {
    int32_t Left, Right;
    int8_t LeftWeight, RightWeight;
};

BytePair PairOf(const WindowResampler::Tap& t, int32_t channel, int32_t base)
{
    const int32_t left = t.Index * 3 + channel - base;
    if (t.Weight == 0) return {left, left, kWeightOne / 2, kWeightOne / 2};
    return {left, left + t.Next * 3, static_cast<int8_t>(kWeightOne - t.Weight), static_cast<int8_t>(t.Weight)};
}

// Source row `r` at the used columns, blended with the next one into `buffer` where its weight is not 0.
const uint8_t* BlendedRow(CpuLevel level, const Bitmap24& source, const WindowResampler::Tap& r, int32_t origin,
                          size_t usedBytes, uint8_t* buffer)
{
    const uint8_t* a = source.Row(r.Index) + static_cast<size_t>(origin) * 3;
    if (r.Weight == 0) return a;
    const uint8_t* b = source.Row(r.Index + r.Next) + static_cast<size_t>(origin) * 3;
#if IMAGESAVER_WINDOW_VECTORS
    if (level >= CpuLevel::Avx512)
        BlendRowsAvx512(a, b, r.Weight, buffer, usedBytes);
    else if (level >= CpuLevel::Avx2)
        BlendRowsAvx2(a, b, r.Weight, buffer, usedBytes);
    else if (level >= CpuLevel::Sse2)
        BlendRowsSse2(a, b, r.Weight, buffer, usedBytes);
    else
#endif
        BlendRowsScalar(a, b, r.Weight, buffer, usedBytes);
    return buffer;
}

}  // namespace

// Chunks of up to five target pixels whose source pixels lie within one
// 16-byte load: for each, the load's offset in the blended row, and for each
// output byte the pair of loaded bytes it blends and their weights. Only chunks whose load stays inside the used
// columns and whose 16-byte store stays inside the area are planned; the scalar reference draws the rest of the row.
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
        while (count < kChunkPixels && x + count < width) {
            const Tap& t = columns_[static_cast<size_t>(x + count)];
            if (t.Index + t.Next - first >= kChunkSpan) break;
            ++count;
        }
        const size_t load = static_cast<size_t>(first - origin) * 3;
        if (load + kLaneBytes > usedBytes || static_cast<size_t>(x) * 3 + kLaneBytes > static_cast<size_t>(width) * 3)
            break;
        const size_t chunk = chunkCounts_.size();
        if (chunk % 2 == 0) {
            shuffles_.resize(shuffles_.size() + kPairBytes, 0x80);
            weights_.resize(weights_.size() + kPairBytes, 0);
        }
        // Output byte j's pair sits in the left half (j < 8) or the right half of the pair's plan.
        uint8_t* shuffle = shuffles_.data() + (chunk / 2) * kPairBytes + (chunk % 2) * kLaneBytes;
        int8_t* weight = weights_.data() + (chunk / 2) * kPairBytes + (chunk % 2) * kLaneBytes;
        for (int32_t j = 0; j < count * 3; ++j) {
            const BytePair pair = PairOf(columns_[static_cast<size_t>(x + j / 3)], j % 3, first * 3);
            const size_t lane = (j < 8 ? 0 : kPairBytes / 2) + static_cast<size_t>(j % 8) * 2;
            shuffle[lane] = static_cast<uint8_t>(pair.Left);
            shuffle[lane + 1] = static_cast<uint8_t>(pair.Right);
            weight[lane] = pair.LeftWeight;
            weight[lane + 1] = pair.RightWeight;
        }
        chunkSources_.push_back(static_cast<int32_t>(load));
        chunkCounts_.push_back(static_cast<uint8_t>(count));
        x += count;
        vectorEnd_ = x;
    }
}

// Groups of 32 output bytes, each from the 64 blended bytes at its offset
// where every group's pairs lie within 64 (a window shrunk up to about 1.8
// times: one load and a one-source permute a group), else from 128: the
// group at output byte o starts its window at its first pixel's left byte,
// moved back to end at the used columns' end where it would pass it; the last
// group moves back to end at the row's end (drawing some bytes twice, alike).
// Planning stops at a group whose pairs leave its window (a window shrunk more
// than about three times) or where the row or the used columns are too short;
// the scalar reference draws the rest.
void WindowResampler::PlanGroups(int32_t origin, int32_t width, size_t usedBytes)
{
    for (const size_t window : {kWindowBytes / 2, kWindowBytes}) {
        PlanGroupsIn(window, origin, width, usedBytes);
        if (groupEnd_ == width) return;
    }
}

void WindowResampler::PlanGroupsIn(size_t window, int32_t origin, int32_t width, size_t usedBytes)
{
    groupWindow_ = window;
    groupPairs_.clear();
    groupWeights_.clear();
    groupSources_.clear();
    groupEnd_ = 0;
    const auto rowBytes = static_cast<int32_t>(width * 3);
    if (usedBytes < window || rowBytes < static_cast<int32_t>(kGroupBytes)) return;
    const auto lastBase = static_cast<int32_t>(usedBytes - window);
    for (int32_t o = 0; o < rowBytes; o += kGroupBytes) {
        const int32_t start = std::min(o, rowBytes - static_cast<int32_t>(kGroupBytes));
        const int32_t base = std::min((columns_[static_cast<size_t>(start / 3)].Index - origin) * 3, lastBase);
        uint8_t pairs[kGroupBytes * 2];
        int8_t weights[kGroupBytes * 2];
        bool fits = true;
        for (int32_t j = 0; j < static_cast<int32_t>(kGroupBytes) && fits; ++j) {
            const BytePair pair =
                PairOf(columns_[static_cast<size_t>((start + j) / 3)], (start + j) % 3, base + origin * 3);
            fits = pair.Left >= 0 && pair.Right < static_cast<int32_t>(window);
            pairs[2 * j] = static_cast<uint8_t>(pair.Left);
            pairs[2 * j + 1] = static_cast<uint8_t>(pair.Right);
            weights[2 * j] = pair.LeftWeight;
            weights[2 * j + 1] = pair.RightWeight;
        }
        if (!fits) break;
        groupPairs_.insert(groupPairs_.end(), pairs, pairs + sizeof pairs);
        groupWeights_.insert(groupWeights_.end(), weights, weights + sizeof weights);
        groupSources_.push_back(base);
        groupEnd_ = (start + static_cast<int32_t>(kGroupBytes)) / 3;
    }
}

#if IMAGESAVER_WINDOW_VECTORS
// The planned groups of one or two rows: each picks its 32 byte pairs out of
// its 64 or 128 blended bytes with one permute, then weighs and narrows them.
IMAGESAVER_AVX512 int32_t WindowResampler::BlendColumnsAvx512(const RowPair& rows) const
{
    const size_t groups = groupSources_.size();
    const uint8_t* pairs = groupPairs_.data();
    const int8_t* weights = groupWeights_.data();
    const int32_t* sources = groupSources_.data();
    const int32_t rowBytes = static_cast<int32_t>(columns_.size() * 3);
    const bool narrow = groupWindow_ < kWindowBytes;
    for (size_t g = 0; g < groups; ++g) {
        const __m512i pick = _mm512_loadu_si512(pairs + g * 2 * kGroupBytes);
        const __m512i weigh = _mm512_loadu_si512(weights + g * 2 * kGroupBytes);
        const int32_t start =
            std::min(static_cast<int32_t>(g * kGroupBytes), rowBytes - static_cast<int32_t>(kGroupBytes));
        for (int32_t k = 0; k < rows.Count; ++k) {
            const uint8_t* window = rows.Blended[k] + sources[g];
            const __m512i low = _mm512_loadu_si512(window);
            const __m512i picked = narrow ? _mm512_maskz_permutexvar_epi8(~__mmask64{0}, pick, low)
                                          : _mm512_permutex2var_epi8(low, pick, _mm512_loadu_si512(window + 64));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows.Out[k] + start),
                                _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, Round7(_mm512_maddubs_epi16(picked, weigh))));
        }
    }
    return groupEnd_;
}

namespace {

// One planned chunk: the 16 blended bytes at `pixels` picked into byte pairs
// by the shuffles at `shuffle` (the left halves' at 0, the right halves' two
// lanes on) and weighed by the weights at `weight`, laid out alike; all 16
// output bytes are stored at `at`.
__attribute__((target("ssse3"))) inline void BlendChunkSsse3(const uint8_t* pixels, const __m128i* shuffle,
                                                             const __m128i* weight, uint8_t* at)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i lo =
        Round7(_mm_maddubs_epi16(_mm_shuffle_epi8(bytes, _mm_loadu_si128(shuffle)), _mm_loadu_si128(weight)));
    const __m128i hi =
        Round7(_mm_maddubs_epi16(_mm_shuffle_epi8(bytes, _mm_loadu_si128(shuffle + 2)), _mm_loadu_si128(weight + 2)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(lo, hi));
}

}  // namespace

// The planned chunks of one row, one at a time; answers the target pixels drawn.
__attribute__((target("ssse3"))) int32_t WindowResampler::BlendColumnsSsse3(const uint8_t* blended, uint8_t* out) const
{
    const size_t chunks = chunkCounts_.size();
    uint8_t* at = out;
    for (size_t c = 0; c < chunks; ++c) {
        const size_t plan = (c / 2) * kPairBytes + (c % 2) * kLaneBytes;
        BlendChunkSsse3(blended + chunkSources_[c], reinterpret_cast<const __m128i*>(shuffles_.data() + plan),
                        reinterpret_cast<const __m128i*>(weights_.data() + plan), at);
        at += static_cast<size_t>(chunkCounts_[c]) * 3;
    }
    return vectorEnd_;
}

// Two chunks a round, one in each 128-bit half; a last odd chunk as above.
__attribute__((target("avx2"))) int32_t WindowResampler::BlendColumnsAvx2(const uint8_t* blended, uint8_t* out) const
{
    const size_t chunks = chunkCounts_.size();
    uint8_t* at = out;
    size_t c = 0;
    for (; c + 2 <= chunks; c += 2) {
        const auto* shuffle = reinterpret_cast<const __m256i*>(shuffles_.data() + (c / 2) * kPairBytes);
        const auto* weight = reinterpret_cast<const __m256i*>(weights_.data() + (c / 2) * kPairBytes);
        const __m256i pixels = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(blended + chunkSources_[c + 1]),
                                                   reinterpret_cast<const __m128i*>(blended + chunkSources_[c]));
        const __m256i lo = Round7(
            _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, _mm256_loadu_si256(shuffle)), _mm256_loadu_si256(weight)));
        const __m256i hi = Round7(_mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, _mm256_loadu_si256(shuffle + 1)),
                                                       _mm256_loadu_si256(weight + 1)));
        const __m256i both = _mm256_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(both));
        at += static_cast<size_t>(chunkCounts_[c]) * 3;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_extracti128_si256(both, 1));
        at += static_cast<size_t>(chunkCounts_[c + 1]) * 3;
    }
    if (c < chunks)  // an even chunk: the left one of its pair's plan
        BlendChunkSsse3(blended + chunkSources_[c],
                        reinterpret_cast<const __m128i*>(shuffles_.data() + (c / 2) * kPairBytes),
                        reinterpret_cast<const __m128i*>(weights_.data() + (c / 2) * kPairBytes), at);
    return vectorEnd_;
}
#else
int32_t WindowResampler::BlendColumnsAvx512(const RowPair&) const { return 0; }
int32_t WindowResampler::BlendColumnsSsse3(const uint8_t*, uint8_t*) const { return 0; }
int32_t WindowResampler::BlendColumnsAvx2(const uint8_t*, uint8_t*) const { return 0; }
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
        const auto f = static_cast<uint16_t>((u - int64_t{s} * kOne) >> kWeightShift);
        t = f == kWeightOne ? Tap{s + 1, 0, 0} : Tap{s, f, 1};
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
    const bool vectors = level >= CpuLevel::Ssse3, groups = level >= CpuLevel::Avx512;
    if (groups)
        PlanGroups(origin, w, usedBytes);
    else if (vectors)
        PlanChunks(origin, w, usedBytes);
    // The AVX-512 column pass draws two rows a round, loading each group's plan once for both.
    const int32_t step = groups ? 2 : 1;
    blended_.resize(usedBytes * static_cast<size_t>(step));
    int32_t fetched = rows_.front().Index - 1;  // the last source row asked for ahead of its use
    for (int32_t y = 0; y < h; y += step) {
        RowPair pair{{}, {}, std::min(step, h - y)};
        for (int32_t k = 0; k < pair.Count; ++k) {
            const Tap& ahead = rows_[static_cast<size_t>(std::min(y + k + kRowsAhead, h - 1))];
            for (fetched = std::max(fetched, ahead.Index - 1); fetched < ahead.Index + ahead.Next;)
                Prefetch(source.Row(++fetched) + static_cast<size_t>(origin) * 3, usedBytes);
            pair.Blended[k] = BlendedRow(level, source, rows_[static_cast<size_t>(y + k)], origin, usedBytes,
                                         blended_.data() + usedBytes * static_cast<size_t>(k));
            pair.Out[k] = target.Row(area.Top + y + k) + static_cast<size_t>(area.Left) * 3;
        }
        int32_t done = 0;
        if (groups)
            done = BlendColumnsAvx512(pair);
        else if (level >= CpuLevel::Avx2)
            done = BlendColumnsAvx2(pair.Blended[0], pair.Out[0]);
        else if (vectors)
            done = BlendColumnsSsse3(pair.Blended[0], pair.Out[0]);
        for (int32_t k = 0; k < pair.Count; ++k)
            BlendColumnsScalar(pair.Blended[k], columns_.data(), done, origin, w, pair.Out[k]);
    }
}

}  // namespace imagesaver
