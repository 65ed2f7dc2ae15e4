// Row gatherers that take each target pixel on its own: the scalar reference
// and its SSE4.1 form, which serves any map, strong shrinking above all.
#include <bit>
#include <cstring>

#include "graphics/stretch/kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <smmintrin.h>
#define IMAGESAVER_INSERT_ROWS 1
#endif

namespace imagesaver::stretch_detail {
namespace {

uint32_t Load4(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store4(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

// Four pixels at a time are read as four bytes each and written as three
// whole words; the rest go three bytes at a time.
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

#ifdef IMAGESAVER_INSERT_ROWS
// Each step stores 16 bytes of which 12 are its pixels; the next step
// rewrites the other 4, so the steps stop while at least 6 pixels remain.
__attribute__((target("sse4.1"))) void InsertRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count)
{
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    size_t i = 0;
    for (; i + 6 <= count; i += 4, out += 12) {
        __m128i v = _mm_cvtsi32_si128(static_cast<int>(Load4(in + offsets[i])));
        v = _mm_insert_epi32(v, static_cast<int>(Load4(in + offsets[i + 1])), 1);
        v = _mm_insert_epi32(v, static_cast<int>(Load4(in + offsets[i + 2])), 2);
        v = _mm_insert_epi32(v, static_cast<int>(Load4(in + offsets[i + 3])), 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, pack));
    }
    ScaleRow(out, in, offsets + i, count - i, true);
}
#else
void InsertRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count)
{
    ScaleRow(out, in, offsets, count, true);
}
#endif

}  // namespace imagesaver::stretch_detail
