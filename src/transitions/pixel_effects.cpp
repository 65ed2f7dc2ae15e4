// The cross-fade. Each colour byte is (s * q) div 100 + (n * p) div 100; the
// products fit in 16 bits (255 * 100 = 25500), so the vector code works on
// 16-bit lanes and divides by 100 with a high-half multiply and a shift
// (Div100 in the header, exact over 0..25500). Each row is blended 32 bytes
// at a time with AVX2, 16 with SSE2 or a byte at a time, as AllowedCpuLevel()
// allows.
#include "transitions/pixel_effects.h"

#include <algorithm>
#include <cstring>

#include "base/cpu_features.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace imagesaver {
namespace {

// Blends `bytes` bytes: out[i] = old[i] * (100 - p) div 100 + new[i] * p div 100.
// `out` may be either input.
using BlendRowFn = void (*)(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, size_t bytes, int p);

void BlendBytes(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, size_t from, size_t bytes, int p)
{
    const uint32_t q = 100 - static_cast<uint32_t>(p);
    for (size_t i = from; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(oldRow[i] * q / 100 + newRow[i] * static_cast<uint32_t>(p) / 100);
}

void BlendRowScalar(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, size_t bytes, int p)
{
    BlendBytes(out, oldRow, newRow, 0, bytes, p);
}

#if defined(__SSE2__)

// The high-half multiply drops 16 bits of the shift.
constexpr int kLaneShift = kDiv100Shift - 16;
static_assert(kLaneShift >= 0 && kDiv100Multiplier < 0x8000);

__m128i Div100Lanes(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(kDiv100Multiplier)), kLaneShift);
}

// 8 bytes widened to 16-bit lanes: s * q div 100 + n * p div 100.
__m128i BlendLanes(__m128i s, __m128i n, __m128i q, __m128i p)
{
    return _mm_add_epi16(Div100Lanes(_mm_mullo_epi16(s, q)), Div100Lanes(_mm_mullo_epi16(n, p)));
}

void BlendRowSse2(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow, size_t bytes, int p)
{
    const __m128i pv = _mm_set1_epi16(static_cast<int16_t>(p));
    const __m128i qv = _mm_set1_epi16(static_cast<int16_t>(100 - p));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(oldRow + i));
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(newRow + i));
        const __m128i lo = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(n, zero), qv, pv);
        const __m128i hi = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(n, zero), qv, pv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    BlendBytes(out, oldRow, newRow, i, bytes, p);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define IMAGESAVER_BLEND_AVX2 1

// The same on 32 bytes at a time. Unpacking and packing both work within each
// 128-bit half, so the bytes come back in their order.
__attribute__((target("avx2"))) __m256i Div100Lanes(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(kDiv100Multiplier)), kLaneShift);
}

__attribute__((target("avx2"))) __m256i BlendLanes(__m256i s, __m256i n, __m256i q, __m256i p)
{
    return _mm256_add_epi16(Div100Lanes(_mm256_mullo_epi16(s, q)), Div100Lanes(_mm256_mullo_epi16(n, p)));
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint8_t* out, const uint8_t* oldRow, const uint8_t* newRow,
                                                  size_t bytes, int p)
{
    const __m256i pv = _mm256_set1_epi16(static_cast<int16_t>(p));
    const __m256i qv = _mm256_set1_epi16(static_cast<int16_t>(100 - p));
    const __m256i zero = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(oldRow + i));
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(newRow + i));
        const __m256i lo = BlendLanes(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(n, zero), qv, pv);
        const __m256i hi = BlendLanes(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(n, zero), qv, pv);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    // The tail runs in SSE encoding: clear the upper halves first, or every
    // SSE instruction after this (here and in the caller's code) pays for
    // merging them. The compiler leaves this out before a tail call.
    _mm256_zeroupper();
    BlendRowSse2(out + i, oldRow + i, newRow + i, bytes - i, p);
}
#endif

#endif  // __SSE2__

// The row blend for the processor level `level`.
BlendRowFn BlendRowFor([[maybe_unused]] CpuLevel level)
{
#if defined(IMAGESAVER_BLEND_AVX2)
    if (level >= CpuLevel::Avx2) return BlendRowAvx2;
#endif
#if defined(__SSE2__)
    if (level >= CpuLevel::Sse2) return BlendRowSse2;
#endif
    return BlendRowScalar;
}

void CopyRows(Bitmap24& target, const Bitmap24& source, int32_t width, int32_t height)
{
    if (&target == &source) return;
    for (int32_t y = 0; y < height; ++y) std::memcpy(target.Row(y), source.Row(y), static_cast<size_t>(width) * 3);
}

// Blends the top-left width x height pixels of the two pictures into `out`.
void BlendRows(Bitmap24& out, const Bitmap24& oldImage, const Bitmap24& newImage, int32_t width, int32_t height,
               int progress)
{
    if (width <= 0 || height <= 0) return;
    if (progress == 0) return CopyRows(out, oldImage, width, height);
    if (progress == 100) return CopyRows(out, newImage, width, height);
    const BlendRowFn blendRow = BlendRowFor(AllowedCpuLevel());
    const size_t bytes = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y) blendRow(out.Row(y), oldImage.Row(y), newImage.Row(y), bytes, progress);
}

}  // namespace

void BlendFrame(Bitmap24& screen, const Bitmap24& picture, int progress)
{
    BlendRows(screen, screen, picture, std::min(screen.Width(), picture.Width()),
              std::min(screen.Height(), picture.Height()), std::clamp(progress, 0, 100));
}

void BlendFrames(Bitmap24& screen, const Bitmap24& oldImage, const Bitmap24& newImage, int progress)
{
    if (oldImage.Width() != newImage.Width() || oldImage.Height() != newImage.Height()) {
        DrawBitmap(screen, 0, 0, oldImage);
        BlendFrame(screen, newImage, progress);
        return;
    }
    BlendRows(screen, oldImage, newImage, std::min(screen.Width(), newImage.Width()),
              std::min(screen.Height(), newImage.Height()), std::clamp(progress, 0, 100));
}

}  // namespace imagesaver
