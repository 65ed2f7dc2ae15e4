/*
 * Builds band lists in canonical form while rows arrive top-down. AddSpan merges each span into
 * the row's last span when they touch. AppendBand and AppendBandCopy drop empty rows and lengthen
 * the last band when it continues with equal spans.
 */
#include "show/region_bands.h"

#include <utility>

namespace imagesaver::region_detail {

void AddSpan(std::vector<RegionSpan>& row, int32_t left, int32_t right)
{
    if (left >= right) return;
    // A touching span merges too: [0, 3) then [3, 5) gives [0, 5). A span lying inside the last
    // one leaves it unchanged.
    if (!row.empty() && left <= row.back().Right) {
        if (right > row.back().Right) row.back().Right = right;
        return;
    }
    row.push_back({left, right});
}

namespace {

// True when the rows [top, bottom) with these spans only lengthen the last band.
bool ExtendsLast(std::vector<RegionBand>& bands, int32_t top, int32_t bottom, const std::vector<RegionSpan>& spans)
{
    if (bands.empty()) return false;
    RegionBand& last = bands.back();
    if (last.Bottom != top || last.Spans != spans) return false;
    last.Bottom = bottom;
    return true;
}

}  // namespace

void AppendBand(std::vector<RegionBand>& bands, int32_t top, int32_t bottom, std::vector<RegionSpan> spans)
{
    // ExtendsLast runs last, so it lengthens a band only for non-empty rows; when it does, these
    // spans are dropped.
    if (top >= bottom || spans.empty() || ExtendsLast(bands, top, bottom, spans)) return;
    bands.push_back({top, bottom, std::move(spans)});
}

void AppendBandCopy(std::vector<RegionBand>& bands, int32_t top, int32_t bottom, const std::vector<RegionSpan>& spans)
{
    if (top >= bottom || spans.empty() || ExtendsLast(bands, top, bottom, spans)) return;
    bands.push_back({top, bottom, spans});
}

}  // namespace imagesaver::region_detail
