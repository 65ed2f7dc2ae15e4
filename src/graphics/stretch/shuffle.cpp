// ShufflePlan: five target pixels (15 bytes) gathered with one or two 16-byte
// source loads and byte shuffles (SSSE3). Each chunk stores 16 bytes, so its
// last byte is rewritten by the next chunk: a row takes only the chunks whose
// 16th byte is still one of its pixels, and finishes with ScaleRow. Every load
// lies inside the source row's pixels (a load that would pass their end
// starts earlier); a chunk whose bytes span more than 32 source bytes is
// copied by ScaleRow.
#include <algorithm>
#include <cstring>

#include "graphics/stretch/kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define IMAGESAVER_SHUFFLE_ROWS 1
#endif

namespace imagesaver::stretch_detail {
namespace {

constexpr size_t kChunkPixels = 5;

}  // namespace

ShufflePlan::Chunk ShufflePlan::PlanChunk(const uint32_t* offsets, size_t rowBytes)
{
    Chunk chunk;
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

bool ShufflePlan::Plan(const std::vector<uint32_t>& offsets, size_t rowBytes)
{
    const size_t count = offsets.size();
    chunks_.resize(count > kChunkPixels ? (count - 1) / kChunkPixels : 0);
    size_t shuffled = 0;
    for (size_t c = 0; c < chunks_.size(); ++c) {
        chunks_[c] = PlanChunk(offsets.data() + c * kChunkPixels, rowBytes);
        shuffled += chunks_[c].loads != 0;
    }
    return shuffled > 0 && shuffled * 4 >= chunks_.size() * 3;
}

#ifdef IMAGESAVER_SHUFFLE_ROWS
__attribute__((target("ssse3"))) void ShufflePlan::Row(uint8_t* out, const uint8_t* in,
                                                       const std::vector<uint32_t>& offsets, bool wideReads) const
{
    const uint32_t* offset = offsets.data();
    for (const Chunk& chunk : chunks_) {
        if (chunk.loads == 0) {
            ScaleRow(out, in, offset, kChunkPixels, wideReads);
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
        offset += kChunkPixels;
    }
    const size_t done = chunks_.size() * kChunkPixels;
    ScaleRow(out, in, offset, offsets.size() - done, wideReads);
}
#else
void ShufflePlan::Row(uint8_t* out, const uint8_t* in, const std::vector<uint32_t>& offsets, bool wideReads) const
{
    ScaleRow(out, in, offsets.data(), offsets.size(), wideReads);
}
#endif

}  // namespace imagesaver::stretch_detail
