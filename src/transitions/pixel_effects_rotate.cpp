// The swing. The source point of every pixel is the long double formula's, to
// the last pixel; it is found quickly like this:
//   - a cos and a sin depend only on the column, b sin and b cos only on the
//     row: each is worked out once, in long double as the formula has it, and
//     kept also in fixed point, rounded to units of 2^-F, in 32 bits;
//   - the sums are taken in fixed point. A fixed-point sum is off from the
//     real sum of the two long double terms by at most 1 unit, and the long
//     double sum from the real one by at most |sum| 2^-53, far below a unit.
//     So when the fixed-point sum lies 2 units or more from the halfway point
//     between two integers, the long double sum rounds to the same integer;
//     nearer than that (a few in 10^5 sums) the point is worked out in long
//     double;
//   - along a row, u and v each move one way only as x grows (every rounding
//     step keeps the order), so the pixels whose source lies in the picture
//     form one run, found by binary search; only the run is visited (at
//     steep angles in strips of columns, see kStripFrom);
//   - the run is drawn 8 pixels at a time with AVX2, 4 with SSE2 or one at a
//     time, as AllowedCpuLevel() allows (a pixel at a time also in the blocks
//     that hold a sum near a tie); where a block's source pixels lie side by
//     side in the picture (or along two such runs, with AVX2), plain loads
//     fetch them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#if defined(__GNUC__) && defined(__x86_64__)
#define IMAGESAVER_ROTATE_AVX2 1
#endif
#endif

#include "base/cpu_features.h"
#include "transitions/pixel_effects.h"

namespace imagesaver {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Fixed point is used while |a| + |b| stays below this.
constexpr int64_t kFixedLimit = int64_t{1} << 22;
// A fixed-point sum whose fraction lies this near a halfway point, in units,
// is worked out in long double.
constexpr int32_t kNearTie = 4;
// A screen row's source pixels lie along a slanted line through |sin| picture
// rows a pixel, each row on its own memory pages. When a whole row reaches
// through more picture rows than kStripFrom, the screen is drawn in strips of
// columns, each from top to bottom, with up to kStripRows picture rows a strip
// row, so that the pages in use stay within what the address caches hold: a
// 4K frame at 45 degrees is then drawn about 3 times as fast here. Strips make
// flatter angles slower, so only the steep ones get them.
constexpr double kStripFrom = 1024, kStripRows = 512;

struct SourcePoint {
    int64_t U, V;
};

// One row: b sin and b cos as the formula makes them, and what the fixed-point
// sums add to the column terms: u's sum is aCos[x] + UBias, v's aSin[x] + VBias,
// each with a half added, so the integer part of the sum is the nearest integer.
struct RowTerms {
    long double BSin, BCos;
    int32_t UBias, VBias;
};

class Swing {
public:
    Swing(const Bitmap24& picture, int32_t pivotX, int32_t pivotY, long double theta, int32_t width);

    RowTerms Row(int32_t y) const;
    // The source point of pixel x of the row.
    SourcePoint Source(int32_t x, const RowTerms& row) const;
    // The run of pixels of the row whose source point lies in the picture.
    std::pair<int32_t, int32_t> InsideRun(const RowTerms& row) const;
    // Copies the run's pixels from the picture into `out` (the screen row).
    void DrawRun(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const;

private:
    SourcePoint ExactSource(int32_t x, const RowTerms& row) const;
    bool NearTie(int32_t sum) const { return ((sum + kNearTie) & unitMask_) < 2 * kNearTie; }
    void DrawPixels(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const;
#if defined(__SSE2__)
    void DrawRunSse2(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const;
#endif
#if defined(IMAGESAVER_ROTATE_AVX2)
    __attribute__((target("avx2"))) void DrawRunAvx2(uint8_t* out, const RowTerms& row, int32_t begin,
                                                     int32_t end) const;
#endif

    const Bitmap24& picture_;
    int32_t pivotX_, pivotY_;
    int32_t width_;  // of the part drawn
    long double cos_, sin_;
    bool fixed_ = false;   // the fixed-point sums are used
    bool gather_ = false;  // and the AVX2 path with them
    bool narrow_ = false;  // or the SSE2 path, on sums and strides of 16 bits
    int fractionBits_ = 0;
    int32_t unitMask_ = 0;
    long double unitsPerOne_ = 0;       // 2^F
    std::vector<int32_t> aCos_, aSin_;  // in fixed point
};

// value 2^F to the nearest integer (the scaling is exact).
int32_t ToFixed(long double value, long double unitsPerOne)
{
    return static_cast<int32_t>(std::llrint(value * unitsPerOne));
}

Swing::Swing(const Bitmap24& picture, int32_t pivotX, int32_t pivotY, long double theta, int32_t width)
    : picture_(picture), pivotX_(pivotX), pivotY_(pivotY), width_(width), cos_(std::cos(theta)), sin_(std::sin(theta))
{
    const int64_t maxA = std::max(std::abs(int64_t{pivotX}), std::abs(int64_t{width} - 1 - pivotX));
    const int64_t maxB = std::max(std::abs(int64_t{pivotY}), std::abs(int64_t{picture.Height()} - 1 - pivotY));
    if (maxA + maxB >= kFixedLimit) return;
    // |a cos - b sin| <= |a| + |b| < 2^(30 - F): the sums stay below 2^30 units.
    fixed_ = true;
    fractionBits_ = 30 - std::bit_width(static_cast<uint64_t>(maxA + maxB));
    unitMask_ = (int32_t{1} << fractionBits_) - 1;
    unitsPerOne_ = static_cast<long double>(int32_t{1} << fractionBits_);
    const CpuLevel level = AllowedCpuLevel();
    gather_ =
        level >= CpuLevel::Avx2 && picture.Stride() * static_cast<uint64_t>(picture.Height()) < (uint64_t{1} << 31);
    narrow_ = level >= CpuLevel::Sse2 && maxA + maxB < (1 << 15) - 1 && picture.Stride() < (1 << 15);
    aCos_.resize(static_cast<size_t>(width));
    aSin_.resize(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
        const long double a = static_cast<long double>(int64_t{x} - pivotX);
        aCos_[static_cast<size_t>(x)] = ToFixed(a * cos_, unitsPerOne_);
        aSin_[static_cast<size_t>(x)] = ToFixed(a * sin_, unitsPerOne_);
    }
}

RowTerms Swing::Row(int32_t y) const
{
    const long double b = static_cast<long double>(int64_t{y} - pivotY_);
    RowTerms row{b * sin_, b * cos_, 0, 0};
    if (fixed_) {
        const int32_t half = int32_t{1} << (fractionBits_ - 1);
        row.UBias = half - ToFixed(row.BSin, unitsPerOne_);
        row.VBias = half + ToFixed(row.BCos, unitsPerOne_);
    }
    return row;
}

SourcePoint Swing::ExactSource(int32_t x, const RowTerms& row) const
{
    const long double a = static_cast<long double>(int64_t{x} - pivotX_);
    return {pivotX_ + std::llrint(a * cos_ - row.BSin), pivotY_ + std::llrint(a * sin_ + row.BCos)};
}

SourcePoint Swing::Source(int32_t x, const RowTerms& row) const
{
    if (!fixed_) return ExactSource(x, row);
    const int32_t u = aCos_[static_cast<size_t>(x)] + row.UBias, v = aSin_[static_cast<size_t>(x)] + row.VBias;
    if (NearTie(u) || NearTie(v)) return ExactSource(x, row);
    return {pivotX_ + (u >> fractionBits_), pivotY_ + (v >> fractionBits_)};
}

// The first x of [begin, end) where `pred` holds, for a pred that once true
// stays true along the row; `end` when there is none.
template <class Pred>
int32_t FirstWhere(int32_t begin, int32_t end, Pred pred)
{
    while (begin < end) {
        const int32_t mid = begin + (end - begin) / 2;
        if (pred(mid))
            end = mid;
        else
            begin = mid + 1;
    }
    return begin;
}

std::pair<int32_t, int32_t> Swing::InsideRun(const RowTerms& row) const
{
    // u rises along the row when cos >= 0 and falls otherwise; v likewise with sin.
    const bool uRises = !(cos_ < 0), vRises = !(sin_ < 0);
    const int64_t width = picture_.Width(), height = picture_.Height();
    const auto u = [&](int32_t x) { return Source(x, row).U; };
    const auto v = [&](int32_t x) { return Source(x, row).V; };
    int32_t begin = 0, end = width_;
    begin = uRises ? FirstWhere(begin, end, [&](int32_t x) { return u(x) >= 0; })
                   : FirstWhere(begin, end, [&](int32_t x) { return u(x) < width; });
    end = uRises ? FirstWhere(begin, end, [&](int32_t x) { return u(x) >= width; })
                 : FirstWhere(begin, end, [&](int32_t x) { return u(x) < 0; });
    begin = vRises ? FirstWhere(begin, end, [&](int32_t x) { return v(x) >= 0; })
                   : FirstWhere(begin, end, [&](int32_t x) { return v(x) < height; });
    end = vRises ? FirstWhere(begin, end, [&](int32_t x) { return v(x) >= height; })
                 : FirstWhere(begin, end, [&](int32_t x) { return v(x) < 0; });
    return {begin, end};
}

void Swing::DrawPixels(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const
{
    for (int32_t x = begin; x < end; ++x) {
        const SourcePoint s = Source(x, row);
        std::memcpy(out + static_cast<size_t>(x) * 3, picture_.Row(static_cast<int32_t>(s.V)) + s.U * 3, 3);
    }
}

void Swing::DrawRun(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const
{
#if defined(IMAGESAVER_ROTATE_AVX2)
    if (gather_) return DrawRunAvx2(out, row, begin, end);
#endif
#if defined(__SSE2__)
    if (narrow_) return DrawRunSse2(out, row, begin, end);
#endif
    DrawPixels(out, row, begin, end);
}

#if defined(__SSE2__)
// All ones in the lanes whose sum lies near a tie.
__m128i NearTies(__m128i sum, __m128i unitMask)
{
    const __m128i fraction = _mm_and_si128(_mm_add_epi32(sum, _mm_set1_epi32(kNearTie)), unitMask);
    return _mm_cmpgt_epi32(_mm_set1_epi32(2 * kNearTie), fraction);
}

// 4 pixels at a time: the fixed-point sums, the source offsets (v stride +
// u 3 as one multiply-add of 16-bit pairs), and one 12-byte copy where the 4
// source pixels lie side by side, 4-byte copies otherwise, each one's fourth
// byte overwritten by the next pixel (so a block is drawn only while the run
// goes on after it). A block with a sum near a tie, and one with a source
// pixel whose fourth byte would lie past the picture's last byte, are drawn
// one pixel at a time.
void Swing::DrawRunSse2(uint8_t* out, const RowTerms& row, int32_t begin, int32_t end) const
{
    const __m128i uBias = _mm_set1_epi32(row.UBias), vBias = _mm_set1_epi32(row.VBias);
    const __m128i unitMask = _mm_set1_epi32(unitMask_);
    const __m128i bits = _mm_cvtsi32_si128(fractionBits_);
    const int32_t stride = static_cast<int32_t>(picture_.Stride());
    const __m128i factors = _mm_set1_epi32((3 << 16) | stride);
    const __m128i pivot = _mm_set1_epi32(pivotY_ * stride + pivotX_ * 3);
    const __m128i lastSafe = _mm_set1_epi32(stride * picture_.Height() - 4);
    const __m128i steps = _mm_setr_epi32(0, 3, 6, 9);
    const uint8_t* pixels = picture_.Row(0);
    int32_t x = begin;
    for (; x + 4 < end; x += 4) {
        const __m128i u = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&aCos_[x])), uBias);
        const __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&aSin_[x])), vBias);
        const __m128i pairs = _mm_or_si128(_mm_and_si128(_mm_sra_epi32(v, bits), _mm_set1_epi32(0xFFFF)),
                                           _mm_slli_epi32(_mm_sra_epi32(u, bits), 16));
        const __m128i offset = _mm_add_epi32(_mm_madd_epi16(pairs, factors), pivot);
        const __m128i sideBySide = _mm_cmpeq_epi32(offset, _mm_add_epi32(_mm_shuffle_epi32(offset, 0), steps));
        const __m128i bad = _mm_or_si128(NearTies(u, unitMask), NearTies(v, unitMask));
        const __m128i pastEnd = _mm_cmpgt_epi32(offset, lastSafe);
        uint8_t* target = out + static_cast<size_t>(x) * 3;
        if (_mm_movemask_epi8(bad) != 0) {
            DrawPixels(out, row, x, x + 4);
        } else if (_mm_movemask_epi8(sideBySide) == 0xFFFF) {
            std::memcpy(target, pixels + _mm_cvtsi128_si32(offset), 12);
        } else if (_mm_movemask_epi8(pastEnd) == 0) {
            int32_t offsets[4];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets), offset);
            for (int i = 0; i < 4; ++i) std::memcpy(target + 3 * i, pixels + offsets[i], 4);
        } else {
            DrawPixels(out, row, x, x + 4);
        }
    }
    DrawPixels(out, row, x, end);
}
#endif

#if defined(IMAGESAVER_ROTATE_AVX2)
// All ones in the lanes where one of the two sums lies near a tie.
__attribute__((target("avx2"))) inline __m256i NearTies(__m256i u, __m256i v, __m256i unitMask)
{
    const __m256i shift = _mm256_set1_epi32(kNearTie);
    const __m256i fractionU = _mm256_and_si256(_mm256_add_epi32(u, shift), unitMask);
    const __m256i fractionV = _mm256_and_si256(_mm256_add_epi32(v, shift), unitMask);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(2 * kNearTie), _mm256_min_epi32(fractionU, fractionV));
}

// The 24 colour bytes of 8 pixels of 4 bytes: per 128-bit half, the three
// colour bytes of each pixel to the front; then the halves' 12 bytes side by side.
__attribute__((target("avx2"))) inline __m256i PackPixels(__m256i pixels)
{
    const __m256i squeeze = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                             8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, squeeze), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
}

__attribute__((target("avx2"))) inline void Store24(uint8_t* target, __m128i low, __m128i high)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), low);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(target + 16), high);
}

// Pixels i < 8 from the picture bytes at offset[i], one gather of 4 bytes each.
__attribute__((target("avx2"))) inline void GatherPixels(uint8_t* target, const uint8_t* pixels, __m256i offset)
{
    const __m256i packed = PackPixels(_mm256_i32gather_epi32(reinterpret_cast<const int*>(pixels), offset, 1));
    Store24(target, _mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1));
}

// Pixel i < 8 from 24 picture bytes at `fromA` or at `fromB`, byte 3i on,
// as `takeB` says in lane i.
__attribute__((target("avx2"))) inline void CopyFromTwoRuns(uint8_t* target, const uint8_t* fromA, const uint8_t* fromB,
                                                            __m256i takeB)
{
    const __m256i mask = PackPixels(takeB);
    const auto load16 = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto load8 = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    Store24(target, _mm_blendv_epi8(load16(fromA), load16(fromB), _mm256_castsi256_si128(mask)),
            _mm_blendv_epi8(load8(fromA + 16), load8(fromB + 16), _mm256_extracti128_si256(mask, 1)));
}

// 8 pixels at a time: the fixed-point sums and the source offsets; then the 24
// colour bytes from two plain loads where the 8 source pixels lie along at
// most two runs of the picture (the first pixel's and the last one's), from
// one gather of 4 bytes a pixel otherwise. A block with a sum near a tie, and
// one to gather with a source pixel whose fourth byte would lie past the
// picture's last byte, are drawn one pixel at a time.
__attribute__((target("avx2"))) void Swing::DrawRunAvx2(uint8_t* out, const RowTerms& row, int32_t begin,
                                                        int32_t end) const
{
    const __m256i uBias = _mm256_set1_epi32(row.UBias), vBias = _mm256_set1_epi32(row.VBias);
    const __m256i unitMask = _mm256_set1_epi32(unitMask_);
    const __m128i bits = _mm_cvtsi32_si128(fractionBits_);
    const int32_t stride = static_cast<int32_t>(picture_.Stride());
    const int32_t size = stride * picture_.Height();
    const __m256i strideV = _mm256_set1_epi32(stride);
    // Offsets are taken modulo 2^32: the ones of inside pixels are below 2^31.
    const __m256i pivot = _mm256_set1_epi32(static_cast<int32_t>(
        static_cast<uint32_t>(pivotY_) * static_cast<uint32_t>(stride) + static_cast<uint32_t>(pivotX_) * 3u));
    const __m256i lastSafe = _mm256_set1_epi32(size - 4);
    const __m256i steps = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    const uint8_t* pixels = picture_.Row(0);
    const int32_t* aCos = aCos_.data();
    const int32_t* aSin = aSin_.data();
    int32_t x = begin;
    for (; x + 8 <= end; x += 8) {
        const __m256i u = _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(aCos + x)), uBias);
        const __m256i v = _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(aSin + x)), vBias);
        const __m256i near = NearTies(u, v, unitMask);
        if (!_mm256_testz_si256(near, near)) {
            DrawPixels(out, row, x, x + 8);
            continue;
        }
        const __m256i du = _mm256_sra_epi32(u, bits), dv = _mm256_sra_epi32(v, bits);
        const __m256i offset = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_mullo_epi32(dv, strideV), _mm256_add_epi32(du, _mm256_add_epi32(du, du))), pivot);
        uint8_t* target = out + static_cast<size_t>(x) * 3;
        // The byte where the run through each source pixel would begin at the block's start.
        const __m256i start = _mm256_sub_epi32(offset, steps);
        const __m256i takeB = _mm256_cmpeq_epi32(start, _mm256_permutevar8x32_epi32(start, _mm256_set1_epi32(7)));
        const __m256i takeA = _mm256_cmpeq_epi32(start, _mm256_permutevar8x32_epi32(start, _mm256_setzero_si256()));
        const int32_t startA = _mm256_cvtsi256_si32(start), startB = _mm256_extract_epi32(start, 7);
        const __m256i pastEnd = _mm256_cmpgt_epi32(offset, lastSafe);
        if (_mm256_movemask_epi8(_mm256_or_si256(takeA, takeB)) == -1 && startB >= 0 && startA <= size - 24)
            CopyFromTwoRuns(target, pixels + startA, pixels + startB, takeB);
        else if (_mm256_testz_si256(pastEnd, pastEnd))
            GatherPixels(target, pixels, offset);
        else
            DrawPixels(out, row, x, x + 8);
    }
    _mm256_zeroupper();  // as BlendRowAvx2: the compiler leaves this out before a tail call
    DrawPixels(out, row, x, end);
}
#endif

// The screen columns drawn in one go.
int32_t StripWidth(double theta, int32_t width)
{
    const double sourceRows = std::fabs(std::sin(theta)) * width;
    if (!(sourceRows > kStripFrom)) return width;
    const int32_t strips = static_cast<int32_t>(std::ceil(sourceRows / kStripRows));
    return (width + strips - 1) / strips;
}

}  // namespace

double RotationAngle(int progress) { return static_cast<double>(static_cast<long double>(100 - progress) * kPi / 200); }

void RotateFrame(Bitmap24& screen, const Bitmap24& picture, int32_t pivotX, int32_t pivotY, double theta)
{
    const int32_t width = std::min(screen.Width(), picture.Width());
    const int32_t height = std::min(screen.Height(), picture.Height());
    if (width <= 0 || height <= 0 || !std::isfinite(theta)) return;
    const Swing swing(picture, pivotX, pivotY, theta, width);
    struct RowRun {
        RowTerms Terms;
        int32_t Begin, End;
    };
    std::vector<RowRun> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        RowRun& row = rows[static_cast<size_t>(y)];
        row.Terms = swing.Row(y);
        std::tie(row.Begin, row.End) = swing.InsideRun(row.Terms);
    }
    const int32_t strip = StripWidth(theta, width);
    for (int32_t left = 0; left < width; left += strip)
        for (int32_t y = 0; y < height; ++y) {
            const RowRun& row = rows[static_cast<size_t>(y)];
            const int32_t begin = std::max(row.Begin, left), end = std::min(row.End, left + strip);
            if (begin < end) swing.DrawRun(screen.Row(y), row.Terms, begin, end);
        }
}

}  // namespace imagesaver
