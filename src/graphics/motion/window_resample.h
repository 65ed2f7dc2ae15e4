// Drawing a moving window of a picture: the part of the source inside a
// rectangle given in fractional source pixels, scaled bilinearly onto a
// target area. It runs once per frame of a pan-and-zoom, so its inner loops
// have vector paths.
//
// Rounding rules (every path gives exactly these bytes):
//   - Positions are fixed-point, 16 fractional bits. Target pixel x of an
//     area w wide samples the source at u = Left + (x + 1/2) * Width / w - 1/2
//     (each product and quotient truncated to 1/65536), clamped to
//     [0, sourceWidth - 1]; the same for rows.
//   - A sample at u takes the pixels s = min(floor(u), sourceWidth - 2) and
//     s + 1 (s alone in a source one pixel wide) with weights 128 - f and f,
//     f = (u - s) * 128 truncated; at the last pixel (f = 128) it takes that
//     pixel alone.
//   - Rows are blended first, each channel (a * (128 - fy) + b * fy + 64) >> 7,
//     then columns from that blended row by the same rule with fx.
// Seven-bit weights let the vector paths multiply byte pairs (left, right) by
// weight pairs in one instruction. The vector paths (SSE2, AVX2 and AVX-512
// for rows, SSSE3, AVX2 and AVX-512 for columns) run where AllowedCpuLevel() allows them; a
// CpuLevelCap or IMAGESAVER_CPU_LEVEL=scalar forces the scalar reference.
#pragma once

#include <cstdint>
#include <vector>

#include "base/cpu_features.h"
#include "graphics/bitmap.h"

namespace imagesaver {

// A rectangle in source pixels with fractional edges.
struct SourceWindow {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const SourceWindow&, const SourceWindow&) = default;
};

// Reusable working memory for WindowResampler (tables and a blended row), so
// that a frame allocates nothing once the sizes have been seen.
class WindowResampler {
public:
    // Draws `window` of `source` onto `area` of `target` (inside it). A source
    // without pixels, or an empty area, draws nothing.
    void Draw(const Bitmap24& source, const SourceWindow& window, Bitmap24& target, const Rect& area);
    // The same on the paths of `level` at most (for tests and benchmarks).
    void DrawAt(CpuLevel level, const Bitmap24& source, const SourceWindow& window, Bitmap24& target, const Rect& area);

    // One sample position along an axis: pixels `Index` and `Index + Next` weighted 128 - Weight and Weight.
    struct Tap {
        int32_t Index;
        uint16_t Weight;  // 0..127
        uint8_t Next;     // 1, or 0 where the sample takes one pixel alone
    };
    // The taps of `count` target pixels over `start`, `length` of a source `sourceLength` long.
    static void PlanAxis(double start, double length, int32_t count, int32_t sourceLength, std::vector<Tap>& taps);

private:
    void PlanChunks(int32_t origin, int32_t width, size_t usedBytes);
    int32_t BlendColumnsSsse3(const uint8_t* blended, uint8_t* out) const;
    int32_t BlendColumnsAvx2(const uint8_t* blended, uint8_t* out) const;
    void PlanGroups(int32_t origin, int32_t width, size_t usedBytes);
    void PlanGroupsIn(size_t window, int32_t origin, int32_t width, size_t usedBytes);
    // Up to two rows drawn together: each blended row and where it goes.
    struct RowPair {
        const uint8_t* Blended[2];
        uint8_t* Out[2];
        int32_t Count;
    };
    int32_t BlendColumnsAvx512(const RowPair& rows) const;

    std::vector<Tap> columns_, rows_;
    std::vector<uint8_t> blended_;  // one or two rows of the source's used columns, rows blended
    // The column pass's plan (vector paths), chunks in pairs: the left-half
    // shuffles of both, then the right-half ones; the weights likewise.
    std::vector<uint8_t> shuffles_;
    std::vector<int8_t> weights_;
    std::vector<int32_t> chunkSources_;
    std::vector<uint8_t> chunkCounts_;
    int32_t vectorEnd_ = 0;  // the target pixels of a row the chunks draw
    // The AVX-512 column pass's plan: 32 output bytes a group, each from a
    // window of 64 or 128 bytes of the blended row (its offset, then for each
    // byte the pair it blends and the pair's weights).
    std::vector<uint8_t> groupPairs_;
    std::vector<int8_t> groupWeights_;
    std::vector<int32_t> groupSources_;
    size_t groupWindow_ = 0;
    int32_t groupEnd_ = 0;  // the target pixels of a row the groups draw
};

}  // namespace imagesaver
