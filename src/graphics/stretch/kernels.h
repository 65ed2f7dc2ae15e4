// The scaled copy's internals: the layout of one copy, the axis walks, and
// the row kernels with the processor features each needs. Everything here
// draws exactly what StretchCopy (stretch.h) promises; the tests check every
// kernel against the scalar reference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/cpu_features.h"
#include "graphics/stretch/stretch.h"

namespace imagesaver {

namespace stretch_detail {

// The pixels [lo, hi) of an extent: a negative length covers start + length + 1 .. start.
inline void Span(int64_t start, int64_t length, int64_t& lo, int64_t& hi)
{
    lo = start;
    hi = start + length;
    if (lo > hi) {
        lo = hi + 1;
        hi = start + 1;
    }
}

// What one StretchCopy call draws.
struct StretchLayout {
    enum class Kind : uint8_t { Nothing, Copy, Scale };
    Kind kind = Kind::Nothing;
    Rect area;            // the target pixels written
    int32_t sourceX = 0;  // kCopy: the source pixel copied to area's top-left corner
    int32_t sourceY = 0;
};

struct StretchRequest {
    int32_t targetWidth, targetHeight, sourceWidth, sourceHeight;
    int32_t dx, dy, dw, dh;
    int32_t sx, sy, sw, sh;
};

// One axis of a scaled copy: a walk over (source, target) positions.
struct AxisInput {
    int64_t targetStart, targetLength, targetVisLo, targetVisHi;  // visible range [lo, hi)
    int64_t sourceStart, sourceLength, sourceVisLo, sourceVisHi;
};

struct AxisWalk {
    int64_t source = 0, target = 0;          // first positions
    int64_t sourceStep = 1, targetStep = 1;  // +1 or -1
    int64_t error = 0, errorIfStep = 0, errorIfNot = 0;
    int64_t length = 0;                  // steps
    bool targetMajor = false;            // the target moves every step, the source when the error is positive
    int64_t targetLo = 0, targetHi = 0;  // the target positions the walk covers, [lo, hi)
};

// The walk the system takes for `in`; nothing when the line misses the visible ranges.
std::optional<AxisWalk> PlanAxis(const AxisInput& in);

// Fills map[t - lo] with the source position each target position t in
// [lo, hi) keeps, clamped to [0, sourceSize); narrows [lo, hi) to the
// positions the walk reaches. Where several source positions fall on one
// target position, the last one wins, or the first with `firstWins`.
void FillMap(const AxisWalk& w, bool firstWins, int64_t& lo, int64_t& hi, int64_t sourceSize,
             std::vector<int32_t>& map);

// Works out what the system draws for `request`. For kScale, columns[i] and
// rows[j] receive the source x and y of target pixel (area.Left + i,
// area.Top + j); the vectors are resized, keeping their capacity.
StretchLayout PlanStretch(const StretchRequest& request, std::vector<int32_t>& columns, std::vector<int32_t>& rows);

// The ways the rows of a scaled copy can be gathered, each asking more of the
// CPU. They all draw the same bytes; kScalar runs everywhere and is the
// reference.
enum class RowKernel : uint8_t {
    Scalar,
    Ssse3,   // five pixels per 16-byte shuffle where their bytes lie close together
    Sse41,   // the same, and four pixels per 4-byte inserts where they do not
    Avx512,  // AVX-512 VBMI: up to 21 pixels per byte permute of a 128-byte window
};

// The processor level `kernel` needs (cpu_features.h).
CpuLevel LevelNeeded(RowKernel kernel);

// Whether AllowedCpuLevel() lets `kernel` run.
bool CpuRuns(RowKernel kernel);

// The most capable kernel a processor at `level` runs; StretchCopy takes the
// one for AllowedCpuLevel().
RowKernel BestRowKernel(CpuLevel level);

// StretchCopy through `kernel`, which the processor must run.
void StretchCopyWith(RowKernel kernel, Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                     const Bitmap24& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh);

// The row gatherers below fill a target row: its pixel i takes the three bytes
// at in + offsets[i], `in` being a source row of `rowBytes` pixel bytes. With
// `wideReads` they may read a fourth byte after a pixel; otherwise they read
// nothing past the row's pixel bytes.

// Pixel by pixel; four at a time with wideReads. The reference.
void ScaleRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count, bool wideReads);

// Four pixels per 4-byte inserts and one byte shuffle (SSE4.1); reads wide.
void InsertRow(uint8_t* out, const uint8_t* in, const uint32_t* offsets, size_t count);

// Five target pixels (15 bytes) at a time, from one or two 16-byte source
// loads through byte shuffles (SSSE3).
class ShufflePlan {
public:
    // False when too few chunks can be shuffled to gain anything (strong
    // shrinking), or the rows are narrower than a load.
    bool Plan(const std::vector<uint32_t>& offsets, size_t rowBytes);
    void Row(uint8_t* out, const uint8_t* in, const std::vector<uint32_t>& offsets, bool wideReads) const;

private:
    struct Chunk {
        uint8_t low[16];   // target byte -> byte of the load at `base`, 0x80 for none
        uint8_t high[16];  // the same for the load at `base + 16`
        uint32_t base = 0;
        uint8_t loads = 0;  // 0: gathered by ScaleRow, 1 or 2
    };
    static Chunk PlanChunk(const uint32_t* offsets, size_t rowBytes);
    std::vector<Chunk> chunks_;
};

// Runs of up to 21 target pixels whose source bytes lie within 128 bytes, each
// permuted out of one or two 64-byte loads (AVX-512 VBMI).
class PermutePlan {
public:
    // False when the runs are too short to gain over InsertRow (strong
    // shrinking), or the rows are narrower than two loads.
    bool Plan(const std::vector<uint32_t>& offsets, size_t rowBytes);
    void Row(uint8_t* out, const uint8_t* in) const;

private:
    struct Run {
        uint32_t base;   // the source byte of the window's first load
        uint8_t pixels;  // 1 .. 21
        bool twoLoads;   // the window is 128 bytes, else 64
    };
    struct alignas(64) Index {
        uint8_t bytes[64];  // target byte -> byte of the window
    };
    std::vector<Run> runs_;
    std::vector<Index> indices_;
};

}  // namespace stretch_detail

}  // namespace imagesaver
