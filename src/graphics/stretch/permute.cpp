// PermutePlan: a target row cut into runs of up to 21 pixels whose source
// bytes lie within one 128-byte window; each run is one byte permute of one
// 64-byte load (when its bytes lie within one) or two, and one masked store
// of its own bytes (AVX-512 VBMI). Every window lies inside the source row's
// pixels (a window that would pass their end starts earlier). Serves
// enlarging and shrinking down to about a fifth.
#include <algorithm>

#include "graphics/stretch/kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define IMAGESAVER_PERMUTE_ROWS 1
#endif

namespace imagesaver::stretch_detail {
namespace {

#ifdef IMAGESAVER_PERMUTE_ROWS
constexpr bool kCanPermute = true;
#else
constexpr bool kCanPermute = false;
#endif
constexpr uint32_t kLoad = 64;
constexpr uint32_t kWindow = 2 * kLoad;
constexpr size_t kMaxRunPixels = 21;  // 63 bytes, one store
// Runs shorter than this on average lose to InsertRow, which touches no more
// of the source than the pixels it takes.
constexpr size_t kMinPixelsPerRun = 9;

// The number of pixels from offsets[0] on (at most kMaxRunPixels of `count`)
// whose bytes lie within one window; [lo, hi) receives their bytes.
size_t RunLength(const uint32_t* offsets, size_t count, uint32_t& lo, uint32_t& hi)
{
    lo = offsets[0];
    hi = offsets[0] + 3;
    size_t n = 1;
    for (; n < kMaxRunPixels && n < count; ++n) {
        const uint32_t at = offsets[n];
        if (std::max(hi, at + 3) - std::min(lo, at) > kWindow) break;
        lo = std::min(lo, at);
        hi = std::max(hi, at + 3);
    }
    return n;
}

}  // namespace

bool PermutePlan::Plan(const std::vector<uint32_t>& offsets, size_t rowBytes)
{
    runs_.clear();
    indices_.clear();
    if (!kCanPermute || rowBytes < kWindow) return false;
    for (size_t i = 0; i < offsets.size();) {
        uint32_t lo, hi;
        const size_t n = RunLength(offsets.data() + i, offsets.size() - i, lo, hi);
        const bool twoLoads = hi - lo > kLoad;
        const uint32_t base = std::min(lo, static_cast<uint32_t>(rowBytes) - (twoLoads ? kWindow : kLoad));
        Index index{};
        for (size_t k = 0; k < n * 3; ++k) index.bytes[k] = static_cast<uint8_t>(offsets[i + k / 3] + k % 3 - base);
        runs_.push_back({base, static_cast<uint8_t>(n), twoLoads});
        indices_.push_back(index);
        i += n;
    }
    return offsets.size() >= kMinPixelsPerRun * runs_.size();
}

#ifdef IMAGESAVER_PERMUTE_ROWS
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void PermutePlan::Row(uint8_t* out, const uint8_t* in) const
{
    const Index* index = indices_.data();
    for (const Run& run : runs_) {
        const uint8_t* from = in + run.base;
        const __m512i select = _mm512_loadu_si512(index++);
        // (The all-ones mask keeps GCC 12 from warning about the undefined
        // vector the unmasked form passes on.)
        const __m512i bytes =
            run.twoLoads ? _mm512_permutex2var_epi8(_mm512_loadu_si512(from), select, _mm512_loadu_si512(from + kLoad))
                         : _mm512_maskz_permutexvar_epi8(~uint64_t{0}, select, _mm512_loadu_si512(from));
        const size_t size = size_t{run.pixels} * 3;
        _mm512_mask_storeu_epi8(out, (uint64_t{1} << size) - 1, bytes);
        out += size;
    }
}
#else
void PermutePlan::Row(uint8_t*, const uint8_t*) const {}  // never planned
#endif

}  // namespace imagesaver::stretch_detail
