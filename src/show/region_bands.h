// Building band lists top-down in their one canonical form (see region.h):
// the shapes hand over their rows, the band walk its merged bands, and these
// helpers drop what is empty and merge what touches.
#pragma once

#include <cstdint>
#include <vector>

#include "show/region.h"

namespace imagesaver::region_detail {

// Appends the span [left, right) to a row whose spans arrive sorted by left
// edge; a span that touches or overlaps the last one extends it, an empty
// one (left >= right) adds nothing.
void AddSpan(std::vector<RegionSpan>& row, int32_t left, int32_t right);

// Appends the rows [top, bottom) holding the given spans (sorted, apart) below
// the bands so far (top >= the last band's bottom). Rows without spans add
// nothing; rows that continue the last band with the same spans extend it.
void AppendBand(std::vector<RegionBand>& bands, int32_t top, int32_t bottom, std::vector<RegionSpan> spans);

// Same for spans held elsewhere: copies them only when they start a new band.
void AppendBandCopy(std::vector<RegionBand>& bands, int32_t top, int32_t bottom, const std::vector<RegionSpan>& spans);

}  // namespace imagesaver::region_detail
