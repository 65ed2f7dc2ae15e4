// Drawing through regions. A row of a band with few spans is a few copies;
// a band with many goes through a byte mask instead, made once for all the
// band's rows: each row is then one pass that takes every byte from one
// picture or the other (region_mask.h). The rectangle shapes draw straight
// from their rectangles (region_compose.cpp).
#include "graphics/region/compose.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "graphics/region/mask.h"
#include "graphics/region/scratch.h"

namespace imagesaver {

namespace {

// A band is drawn through a mask when it has more spans than this, and
// either enough rows to pay for making the mask or a great many spans
// (measured at 1920 x 1080).
constexpr size_t kMaskedSpans = 8;
constexpr int32_t kMaskedRows = 4;
constexpr size_t kMaskedAlways = 32;

bool UseMask(const RegionBand& band, int32_t y, int32_t height)
{
    if (band.Spans.size() <= kMaskedSpans) return false;
    return band.Spans.size() > kMaskedAlways || std::min(band.Bottom, height) - y >= kMaskedRows;
}

void CopyRun(uint8_t* target, const uint8_t* source, int32_t from, int32_t to)
{
    if (from < to)
        std::memcpy(target + static_cast<size_t>(from) * 3, source + static_cast<size_t>(from) * 3,
                    static_cast<size_t>(to - from) * 3);
}

void ComposeRuns(uint8_t* row, const uint8_t* outside, const uint8_t* inside, std::span<const RegionSpan> spans,
                 int32_t width)
{
    int32_t x = 0;
    for (const RegionSpan& span : spans) {
        const int32_t left = std::clamp(span.Left, 0, width), right = std::clamp(span.Right, 0, width);
        CopyRun(row, outside, x, left);
        CopyRun(row, inside, left, right);
        x = std::max(x, right);
    }
    CopyRun(row, outside, x, width);
}

// 0xFF for every byte of a row inside the spans, 0 elsewhere.
void FillMask(std::vector<uint8_t>& mask, std::span<const RegionSpan> spans, int32_t width)
{
    mask.assign(static_cast<size_t>(width) * 3, 0);
    for (const RegionSpan& span : spans) {
        const int32_t left = std::clamp(span.Left, 0, width), right = std::clamp(span.Right, 0, width);
        if (left < right)
            std::memset(mask.data() + static_cast<size_t>(left) * 3, 0xFF, static_cast<size_t>(right - left) * 3);
    }
}

// The band of `region` holding row y, if any; `band` walks down the bands
// as y grows, so a whole picture costs one pass over them.
std::optional<RegionBand> BandAt(const Region& region, size_t& band, int32_t y)
{
    while (band < region.BandCount() && region.Band(band).Bottom <= y) ++band;
    if (band == region.BandCount() || region.Band(band).Top > y) return std::nullopt;
    return region.Band(band);
}

}  // namespace

void ComposeThroughRegion(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, const Region& clip)
{
    const int32_t width = target.Width(), height = target.Height();
    region_detail::Scratch<uint8_t> mask;  // kept for the next frame's
    size_t masked = clip.BandCount();      // the band the mask holds
    size_t band = 0;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = target.Row(y);
        const std::optional<RegionBand> current = BandAt(clip, band, y);
        if (!current) {
            CopyRun(row, outside.Row(y), 0, width);
            continue;
        }
        if (masked != band && !UseMask(*current, y, height)) {
            ComposeRuns(row, outside.Row(y), inside.Row(y), current->Spans, width);
            continue;
        }
        if (masked != band) {
            FillMask(*mask, current->Spans, width);
            masked = band;
        }
        const region_detail::RowPiece whole{0, static_cast<uint32_t>(mask->size()), region_detail::PieceSource::Blend};
        region_detail::ComposePieces(row, outside.Row(y), inside.Row(y), mask->data(), {&whole, 1});
    }
}

void CopyOutside(Bitmap24& target, const Bitmap24& source, const Region& hole)
{
    const int32_t width = std::min(target.Width(), source.Width());
    const int32_t height = std::min(target.Height(), source.Height());
    size_t band = 0;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = target.Row(y);
        const std::optional<RegionBand> current = BandAt(hole, band, y);
        if (!current) {
            CopyRun(row, source.Row(y), 0, width);
            continue;
        }
        int32_t x = 0;
        for (const RegionSpan& span : current->Spans) {
            const int32_t left = std::clamp(span.Left, 0, width), right = std::clamp(span.Right, 0, width);
            CopyRun(row, source.Row(y), x, left);
            x = std::max(x, right);
        }
        CopyRun(row, source.Row(y), x, width);
    }
}

}  // namespace imagesaver
