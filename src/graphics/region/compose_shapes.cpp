// Drawing through a union of rectangles (or the pixels two unions share)
// straight from the rectangles: the coverage sweep (coverage.h)
// gives each band of rows as one bit per column, and the band is drawn from
// those bits without a region in between. A band's rows are cut in pieces
// by 64-column words: runs of words wholly outside or inside the shape are
// copied from one picture, the words between them blended from both through
// a byte mask. The mask keeps its words from band to band; only the words
// that changed are expanded again.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "graphics/region/compose.h"
#include "graphics/region/coverage.h"
#include "graphics/region/mask.h"

namespace imagesaver {

namespace {

using region_detail::Columns;
using region_detail::CoverageRows;
using region_detail::Scratch;
using region_detail::SweepInput;

constexpr size_t kWordBytes = 64 * 3;
// Runs of fewer words than this are blended with their neighbours rather
// than copied on their own: a piece more costs more than blending a word
// (measured at 1920 x 1080).
constexpr size_t kShortRun = 2;

// The mask bytes of 8 columns (24 bytes) for each value of their 8 bits.
constexpr auto kExpand = [] {
    std::array<std::array<uint8_t, 24>, 256> table{};
    for (size_t bits = 0; bits < 256; ++bits)
        for (size_t byte = 0; byte < 24; ++byte) table[bits][byte] = ((bits >> (byte / 3)) & 1) ? 0xFF : 0;
    return table;
}();

using Source = region_detail::PieceSource;
using region_detail::RowPiece;
// A word's way of drawing is (bits != 0) + (bits == all of them).
static_assert(Source::Outside == Source{0} && Source::Blend == Source{1} && Source::Inside == Source{2});

// One band's coverage bits as the pieces of its rows.
class CoverageMask {
public:
    explicit CoverageMask(int32_t width);
    void Update(std::span<const uint64_t> bits);
    void Compose(uint8_t* row, const uint8_t* outside, const uint8_t* inside) const;

private:
    // How to draw a word of the row: 0 outside, 1 blended, 2 inside.
    uint8_t TakeOf(size_t word, uint64_t bits) const
    {
        return static_cast<uint8_t>((bits != 0) +
                                    (bits == (word + 1 < takes_->size() ? ~uint64_t{0} : lastWordColumns_)));
    }
    void Split();
    void Trim();
    void Expand(size_t word);

    size_t bytes_;
    uint64_t lastWordColumns_;      // the bits of the last word that are columns of the row
    Scratch<uint64_t> bits_;        // the coverage the pieces draw
    Scratch<uint8_t> takes_;        // TakeOf each word of it
    Scratch<RowPiece> wordPieces_;  // the pieces by whole words
    Scratch<RowPiece> pieces_;      // the same trimmed
    Scratch<uint64_t> expanded_;    // the bits each word of the mask holds
    Scratch<uint8_t> mask_;         // kWordBytes per word
};

CoverageMask::CoverageMask(int32_t width) : bytes_(static_cast<size_t>(width) * 3)
{
    const size_t words = (static_cast<size_t>(width) + 63) / 64;
    const size_t lastColumns = static_cast<size_t>(width) - 64 * (words - 1);
    lastWordColumns_ = lastColumns == 64 ? ~uint64_t{0} : (uint64_t{1} << lastColumns) - 1;
    bits_->assign(words, 0);
    takes_->assign(words, 0);
    expanded_->assign(words, 0);
    mask_->assign(words * kWordBytes, 0);
    pieces_->push_back({0, static_cast<uint32_t>(bytes_), Source::Outside});
    wordPieces_->push_back(pieces_->front());
}

// Cuts the row anew where the way its words are drawn changed; where only
// the bits of blended words changed, the cuts stay and only the ends of the
// blended pieces move.
void CoverageMask::Update(std::span<const uint64_t> bits)
{
    bool changed = false, split = false;
    for (size_t word = 0; word < bits.size(); ++word) {
        if (bits[word] == (*bits_)[word]) continue;
        changed = true;
        (*bits_)[word] = bits[word];
        const uint8_t take = TakeOf(word, bits[word]);
        split |= take != (*takes_)[word];
        (*takes_)[word] = take;
        if (take == 1) Expand(word);
    }
    if (!changed) return;
    if (split) Split();
    Trim();
}

// The pieces by words: runs of words wholly outside or wholly inside the
// shape are copied, the other words blended, and so are runs too short to be
// worth a copy of their own.
void CoverageMask::Split()
{
    const std::vector<uint8_t>& takes = *takes_;
    std::vector<RowPiece>& pieces = *wordPieces_;
    pieces.clear();
    for (size_t word = 0; word < takes.size();) {
        const uint8_t take = takes[word];
        size_t end = word + 1;
        while (end < takes.size() && takes[end] == take) ++end;
        const Source way = take != 1 && end - word < kShortRun ? Source::Blend : static_cast<Source>(take);
        const uint32_t to = static_cast<uint32_t>(std::min(end * kWordBytes, bytes_));
        if (way == Source::Blend)
            for (size_t blended = word; blended < end; ++blended) Expand(blended);
        if (!pieces.empty() && pieces.back().Take == way)
            pieces.back().To = to;
        else
            pieces.push_back({static_cast<uint32_t>(word * kWordBytes), to, way});
        word = end;
    }
}

// Where a blended piece lies between copies, each copy reaches into the
// piece's words as far as the coverage there is its own: to the first
// change of coverage, and from the last; a piece left empty goes.
void CoverageMask::Trim()
{
    const std::vector<uint64_t>& bits = *bits_;
    // A bit for every column of the word that differs from the one left of it.
    auto edges = [&](size_t word) { return bits[word] ^ ((bits[word] << 1) | (word > 0 ? bits[word - 1] >> 63 : 0)); };
    const std::vector<RowPiece>& whole = *wordPieces_;
    std::vector<RowPiece>& pieces = *pieces_;
    pieces.clear();
    for (size_t i = 0; i < whole.size(); ++i) {
        RowPiece piece = whole[i];
        piece.From = pieces.empty() ? 0 : pieces.back().To;
        if (piece.Take == Source::Blend) {
            const size_t first = piece.From / kWordBytes, last = (piece.To - 1) / kWordBytes;
            const uint64_t head = edges(first), tail = edges(last);
            if (!pieces.empty() && head != 0) {
                piece.From = static_cast<uint32_t>((64 * first + std::countr_zero(head)) * 3);
                pieces.back().To = piece.From;
            }
            if (i + 1 < whole.size() && tail != 0) {
                const int change = 63 - std::countl_zero(tail);
                if (((bits[last] >> change) & 1) == (whole[i + 1].Take == Source::Inside))
                    piece.To = static_cast<uint32_t>((64 * last + static_cast<size_t>(change)) * 3);
            }
            if (piece.From >= piece.To) continue;
        }
        pieces.push_back(piece);
    }
}

// Brings the mask up to date in one word.
void CoverageMask::Expand(size_t word)
{
    const uint64_t value = (*bits_)[word];
    if (value == (*expanded_)[word]) return;
    uint8_t* to = mask_->data() + word * kWordBytes;
    for (size_t byte = 0; byte < 8; ++byte)
        std::memcpy(to + 24 * byte, kExpand[(value >> (8 * byte)) & 0xFF].data(), 24);
    (*expanded_)[word] = value;
}

void CoverageMask::Compose(uint8_t* row, const uint8_t* outside, const uint8_t* inside) const
{
    region_detail::ComposePieces(row, outside, inside, mask_->data(), *pieces_);
}

// Draws every row of the target: each band as its coverage says, the rows
// above the first and below the last from `outside`.
void ComposeRows(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, CoverageRows& rows)
{
    CoverageMask mask(target.Width());
    int32_t y = 0;
    auto drawTo = [&](int32_t end) {
        for (; y < end; ++y) mask.Compose(target.Row(y), outside.Row(y), inside.Row(y));
    };
    while (rows.Next()) {
        drawTo(rows.Top());
        mask.Update(rows.Bits());
    }
    drawTo(target.Height());
}

// Bit k of word i is column 64 * i + k of the target.
Columns TargetColumns(const Bitmap24& target) { return {0, (static_cast<size_t>(target.Width()) + 63) / 64}; }

}  // namespace

void ComposeThroughUnion(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, const RegionBuilder& shape)
{
    if (target.Empty()) return;
    const SweepInput input(shape.Rects(), target.Bounds());
    if (!input.CoverageFirst()) {
        // Few rectangles live at a time: their region is cheap, and drawing
        // through it copies run by run.
        ComposeThroughRegion(target, outside, inside, region_detail::ListSweepUnion(input.Sorted()));
        return;
    }
    CoverageRows rows(input, TargetColumns(target));
    ComposeRows(target, outside, inside, rows);
}

void ComposeThroughIntersection(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside,
                                const RegionBuilder& shape, const RegionBuilder& other)
{
    if (target.Empty()) return;
    const SweepInput a(shape.Rects(), target.Bounds()), b(other.Rects(), target.Bounds());
    if (!a.Plan().Feasible || !b.Plan().Feasible) {
        ComposeThroughRegion(target, outside, inside, Region::Combine(shape.Build(), other.Build(), RegionOp::And));
        return;
    }
    CoverageRows rows(a, b, TargetColumns(target));
    ComposeRows(target, outside, inside, rows);
}

}  // namespace imagesaver
