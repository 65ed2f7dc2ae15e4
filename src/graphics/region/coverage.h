// The coverage sweep (see region_sweeps.h): the rows of a union of
// rectangles, or of the pixels two unions share, as one bit per column,
// from stop to stop; and the bands of a region written from those rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/region/bands.h"
#include "graphics/region/sweeps.h"

namespace imagesaver::region_detail {

// One union of rectangles.
class CoverageSweep {
public:
    static constexpr int64_t kNoStop = INT64_MAX;

    // The rectangles of `input`, all within `columns`.
    CoverageSweep(const SweepInput& input, Columns columns);
    CoverageSweep(const CoverageSweep&) = delete;
    CoverageSweep& operator=(const CoverageSweep&) = delete;

    // The next row where the coverage may change: the first top edge, then
    // the next top or bottom edge; kNoStop past the last.
    int64_t NextStop() const;
    // Moves to row y, which is NextStop().
    void Advance(int32_t y);
    // The columns covered on the current row: bit k of word i is column
    // Origin + 64 * i + k.
    std::span<const uint64_t> Row() const { return *row_; }

private:
    struct Live {
        int32_t Left;
        int32_t Right;
        int32_t Bottom;
    };

    void Count(const Rect& r);
    void Uncount(const Rect& r);
    void UpdateLive(int32_t y);

    int32_t origin_;
    Scratch<Rect> counted_;      // by top edge
    Scratch<Rect> countedEnds_;  // the same, by bottom edge
    Scratch<Rect> listed_;       // by top edge
    size_t nextCounted_ = 0, nextEnd_ = 0, nextListed_ = 0;
    Scratch<Live> live_;             // the listed ones covering the current row
    int64_t liveBottom_ = kNoStop;   // the first bottom edge among them
    Scratch<uint32_t> counts_;       // per column, the counted ones covering it
    Scratch<uint64_t> countedBits_;  // per column, whether any does
    Scratch<uint64_t> row_;
};

// The rows of a union, or of the pixels two unions share, stop by stop:
// each holds from its top to the next one's; the last one is empty.
class CoverageRows {
public:
    CoverageRows(const SweepInput& shape, Columns columns);
    // The rows of both `shape` and `other`.
    CoverageRows(const SweepInput& shape, const SweepInput& other, Columns columns);

    // Moves to the next row where the coverage may change; false past the last.
    bool Next();
    int32_t Top() const { return top_; }
    std::span<const uint64_t> Bits() const { return other_ ? std::span<const uint64_t>(*both_) : shape_.Row(); }

private:
    CoverageSweep shape_;
    std::optional<CoverageSweep> other_;
    Scratch<uint64_t> both_;
    int32_t top_ = 0;
};

// Writes coverage rows as the bands of a region: a band ends where the
// bits change.
class CoverageWriter {
public:
    explicit CoverageWriter(Columns columns);

    // The coverage from row y on, until the next call; the last call gives
    // an empty row.
    void Row(int32_t y, std::span<const uint64_t> bits);
    Region Finish() { return out_.Finish(); }

private:
    void WriteBand(int32_t bottom);

    Columns columns_;
    BandWriter out_;
    Scratch<uint64_t> last_;
    int32_t top_ = 0;
};

}  // namespace imagesaver::region_detail
