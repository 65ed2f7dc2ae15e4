/*
 * Widens rows of three-byte pixels into four-byte ones with a zero fourth byte, choosing the path
 * on each call from the processor level: a plain loop everywhere, and on x86 an SSSE3 loop that
 * does sixteen pixels a round and hands the rest to the plain loop. WidenAreaToXrgb reads the
 * level once and widens an area row by row into a buffer of any pitch.
 */
#include "graphics/xrgb_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define IMAGESAVER_XRGB_SSSE3 1
#endif

namespace imagesaver {

namespace {

// The reference every path must match byte for byte: B, G and R copied in order, the fourth byte
// set to 0.
void WidenScalar(const uint8_t* bgr, uint8_t* xrgb, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i, bgr += 3, xrgb += 4) {
        xrgb[0] = bgr[0];
        xrgb[1] = bgr[1];
        xrgb[2] = bgr[2];
        xrgb[3] = 0;
    }
}

#if IMAGESAVER_XRGB_SSSE3
// Sixteen pixels a round: four 16-byte loads of 48 source bytes, each
// shuffled into four pixels with their fourth byte zeroed (index -1). The
// last load of a round reads bytes 32..47 only, so no load passes the row.
__attribute__((target("ssse3"))) void WidenSsse3(const uint8_t* bgr, uint8_t* xrgb, size_t pixels)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i spreadHigh = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16, bgr += 48, xrgb += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));       // bytes 0..15
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 16));  // bytes 16..31
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 32));  // bytes 32..47
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xrgb), _mm_shuffle_epi8(a, spread));
        // Shifting b:a right by 12 bytes starts the register at pixel 4, so the same spread yields
        // pixels 4..7; the next store starts at byte 24, pixel 8.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xrgb + 16), _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xrgb + 32), _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
        // spreadHigh starts at byte 4 of c, source byte 36, which is pixel 12, giving pixels
        // 12..15.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xrgb + 48), _mm_shuffle_epi8(c, spreadHigh));
    }
    // The 0 to 15 pixels left over go through the plain loop; 37 pixels make two rounds and then 5
    // plain ones.
    WidenScalar(bgr, xrgb, pixels - i);
}
#endif

}  // namespace

void WidenRowToXrgbAt(CpuLevel level, const uint8_t* bgr, uint8_t* xrgb, size_t pixels)
{
#if IMAGESAVER_XRGB_SSSE3
    if (level >= CpuLevel::Ssse3) return WidenSsse3(bgr, xrgb, pixels);
#else
    (void)level;
#endif
    WidenScalar(bgr, xrgb, pixels);
}

void WidenRowToXrgb(const uint8_t* bgr, uint8_t* xrgb, size_t pixels)
{
    WidenRowToXrgbAt(AllowedCpuLevel(), bgr, xrgb, pixels);
}

void WidenAreaToXrgb(const Bitmap24& source, const Rect& area, uint8_t* target, size_t pitch, int32_t x, int32_t y)
{
    if (IsEmptyRect(area)) return;
    // Read once for the whole area, not once per row.
    const CpuLevel level = AllowedCpuLevel();
    const size_t pixels = static_cast<size_t>(RectWidth(area));
    // Each source row starts area.Left * 3 bytes in and lands x * 4 bytes into target row y + (row
    // - area.Top); with area.Top 10 and y 0, source row 12 goes to target row 2.
    for (int32_t row = area.Top; row < area.Bottom; ++row)
        WidenRowToXrgbAt(level, source.Row(row) + static_cast<size_t>(area.Left) * 3,
                         target + static_cast<size_t>(y + row - area.Top) * pitch + static_cast<size_t>(x) * 4, pixels);
}

}  // namespace imagesaver
