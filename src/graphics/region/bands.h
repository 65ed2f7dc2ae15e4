// Writing a region's bands top-down in their one canonical form (see
// region.h): the shapes and the band walks hand over their rows one span at
// a time, straight into the region's storage, and the writer drops what is
// empty and merges what touches.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "graphics/region/region.h"

namespace imagesaver::region_detail {

class BandWriter {
public:
    BandWriter();
    ~BandWriter();
    BandWriter(const BandWriter&) = delete;
    BandWriter& operator=(const BandWriter&) = delete;

    // Adds the span [left, right) to the open row; spans arrive sorted by
    // left edge. One that touches or overlaps the last extends it, an empty
    // one (left >= right) adds nothing.
    void AddSpan(int32_t left, int32_t right)
    {
        if (left >= right) return;
        if (spans_.size() > open_ && left <= spans_.back().Right) {
            if (right > spans_.back().Right) spans_.back().Right = right;
            return;
        }
        spans_.push_back({left, right});
    }

    // Adds the span [left, right), left < right, to the open row, right of
    // the spans there and apart from them.
    void AppendSpan(int32_t left, int32_t right) { spans_.push_back({left, right}); }

    // Closes the open row as the rows [top, bottom), below the bands so far
    // (top >= the last band's bottom). A row without spans, or without rows,
    // adds nothing; one that continues the last band with the same spans
    // extends it.
    void EndRow(int32_t top, int32_t bottom);

    // The rows [top, bottom) holding `spans` (sorted, apart, none empty), when
    // no row is open: as AddSpan for each, then EndRow.
    void AddBand(int32_t top, int32_t bottom, std::span<const RegionSpan> spans);

    // The region written; it takes over the arrays, and the writer is left
    // without any.
    Region Finish();

private:
    // Arrays reused from others (see scratch.h), which the region keeps.
    std::vector<BandEntry> bands_;
    std::vector<RegionSpan> spans_;
    size_t open_ = 0;  // where the open row's spans start
};

}  // namespace imagesaver::region_detail
