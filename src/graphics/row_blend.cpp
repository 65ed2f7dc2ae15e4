/*
 * Blends two byte rows by one weight. Whole blocks go through the widest vector path the given CPU
 * level allows, and the scalar loop handles the rest. Each vector routine returns how many bytes
 * it wrote, a multiple of its block size, and BlendRowsAt hands the remainder to BlendRowsScalar.
 * A row shorter than one block therefore goes entirely through the scalar loop.
 */
#include "graphics/row_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Only x86 builds compile the vector paths; elsewhere the level is ignored and every byte goes
// through the scalar loop.
#define IMAGESAVER_ROW_BLEND_VECTORS 1
#endif

namespace imagesaver {

namespace {

void BlendRowsScalar(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes)
{
    // A weight of 256 makes keep 0, so the result is (b * 256 + 128) >> 8 = b exactly; a weight of
    // 0 gives a in the same way.
    const uint32_t keep = 256 - weight;
    for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>((a[i] * keep + b[i] * weight + 128) >> 8);
}

#if IMAGESAVER_ROW_BLEND_VECTORS
// Eight 16-bit values of each row weighted, summed and rounded.
__attribute__((target("sse2"))) inline __m128i Blend8(__m128i x, __m128i y, __m128i wa, __m128i wb)
{
    // The shift is logical, so sums up to 255 * 256 + 128, which exceed the signed 16-bit range,
    // still come out as the right unsigned value.
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)), _mm_set1_epi16(128)), 8);
}

__attribute__((target("avx2"))) inline __m256i Blend16(__m256i x, __m256i y, __m256i wa, __m256i wb)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, wa), _mm256_mullo_epi16(y, wb)),
                                              _mm256_set1_epi16(128)),
                             8);
}

// Sixteen bytes a round, widened to 16 bits: a * (256 - w) + b * w never
// passes 255 * 256, so the sum and its rounding fit.
__attribute__((target("sse2"))) size_t BlendRowsSse2(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out,
                                                     size_t bytes)
{
    // Interleaving with zero widens each byte into a 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(weight)),
                  wa = _mm_set1_epi16(static_cast<int16_t>(256 - weight));
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = Blend8(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), wa, wb);
        const __m128i hi = Blend8(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), wa, wb);
        // After the shift each lane is at most 255, so the saturating pack loses nothing. lo holds
        // bytes 0 to 7 and hi holds bytes 8 to 15, keeping their order. Both inputs are loaded
        // before the store, so out may equal a or b.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    // Up to 15 bytes past the last whole block are left to the caller.
    return i;
}

// Thirty-two bytes a round, as the SSE2 path.
__attribute__((target("avx2"))) size_t BlendRowsAvx2(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out,
                                                     size_t bytes)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wb = _mm256_set1_epi16(static_cast<int16_t>(weight)),
                  wa = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        // Unpacking and packing both work within 128-bit lanes, so the bytes come back in order.
        const __m256i lo = Blend16(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero), wa, wb);
        const __m256i hi = Blend16(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero), wa, wb);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    // Up to 31 trailing bytes are left; the caller finishes them with the scalar loop, not with
    // SSE2.
    return i;
}
#endif

}  // namespace

void BlendRows(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes)
{
    // The level comes from AllowedCpuLevel on each call.
    BlendRowsAt(AllowedCpuLevel(), a, b, weight, out, bytes);
}

void BlendRowsAt(CpuLevel level, const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes)
{
    size_t done = 0;
#if IMAGESAVER_ROW_BLEND_VECTORS
    // With 100 bytes, AVX2 does 96 and the scalar loop does 4; SSE2 would also do 96, in six
    // rounds.
    if (level >= CpuLevel::Avx2)
        done = BlendRowsAvx2(a, b, weight, out, bytes);
    else if (level >= CpuLevel::Sse2)
        done = BlendRowsSse2(a, b, weight, out, bytes);
#else
    (void)level;
#endif
    // When the vector path covered everything, bytes - done is 0 and the loop does nothing.
    BlendRowsScalar(a + done, b + done, weight, out + done, bytes - done);
}

}  // namespace imagesaver
