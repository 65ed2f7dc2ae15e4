/*
 * Keeps a region's bands and spans in two arrays taken from a pool and handed back by the
 * destructor. EndRow closes each open row: it drops empty rows, or folds a row into the band above
 * when it touches it with the same spans. Finish gives both arrays to the region.
 */
#include "graphics/region/bands.h"

#include <algorithm>
#include <cassert>

#include "graphics/region/scratch.h"

namespace imagesaver::region_detail {

BandWriter::BandWriter() : bands_(ArrayPool<BandEntry>::Take()), spans_(ArrayPool<RegionSpan>::Take()) {}

BandWriter::~BandWriter()
{
    ArrayPool<BandEntry>::Give(std::move(bands_));
    ArrayPool<RegionSpan>::Give(std::move(spans_));
}

void BandWriter::EndRow(int32_t top, int32_t bottom)
{
    const size_t count = spans_.size() - open_;
    if (count == 0 || top >= bottom) {
        spans_.resize(open_);
        return;
    }
    if (!bands_.empty()) {
        BandEntry& last = bands_.back();
        // A matching row only lowers the last band's bottom and discards its own spans; e.g. band
        // [0,4) followed by the same spans at [4,6) becomes [0,6).
        if (last.Bottom == top && last.Count == count &&
            std::equal(spans_.begin() + open_, spans_.end(), spans_.begin() + last.First)) {
            last.Bottom = bottom;
            spans_.resize(open_);
            return;
        }
    }
    bands_.push_back({top, bottom, static_cast<uint32_t>(open_), static_cast<uint32_t>(count)});
    // The closed row's spans stay in place as this band's; the next row starts after them.
    open_ = spans_.size();
}

void BandWriter::AddBand(int32_t top, int32_t bottom, std::span<const RegionSpan> spans)
{
    if (top >= bottom) return;
    spans_.insert(spans_.end(), spans.begin(), spans.end());
    EndRow(top, bottom);
}

Region BandWriter::Finish()
{
    spans_.resize(open_);  // a row left open is dropped
    Region region;
    region.bands_ = std::exchange(bands_, {});
    region.spans_ = std::exchange(spans_, {});
    open_ = 0;
    assert(region.SelfCheck());
    return region;
}

}  // namespace imagesaver::region_detail
