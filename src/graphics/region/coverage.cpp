/*
 * Builds the rows of a union of rectangles, or of the pixels two unions share, as one bit per
 * column, and turns such rows back into region bands. CoverageSweep splits the sorted rectangles
 * in two: counted ones add to a per-column count whose nonzero columns are mirrored in
 * countedBits_, while listed ones stay in a live list and are painted onto each row afresh.
 * NextStop and Advance must alternate: each call to Advance goes to the row NextStop gave, so
 * every rectangle is counted at its top before it is uncounted at its bottom. CoverageRows steps
 * one or two sweeps this way, and CoverageWriter compares each new row with the last and writes a
 * band only when the bits change.
 */
#include "graphics/region/coverage.h"

#include <algorithm>
#include <bit>

namespace imagesaver::region_detail {

namespace {

constexpr uint64_t kAll = ~uint64_t{0};

// Sets the bits [from, to) of the row, from < to.
void SetBits(uint64_t* bits, size_t from, size_t to)
{
    const size_t first = from / 64, last = (to - 1) / 64;
    // head keeps the bits from `from % 64` up and tail the bits up to `(to - 1) % 64`: with from 3
    // and to 10 both fall in word 0, and head & tail sets bits 3 to 9.
    const uint64_t head = kAll << (from % 64), tail = kAll >> (63 - (to - 1) % 64);
    if (first == last) {
        bits[first] |= head & tail;
        return;
    }
    bits[first] |= head;
    std::fill(bits + first + 1, bits + last, kAll);
    bits[last] |= tail;
}

}  // namespace

CoverageSweep::CoverageSweep(const SweepInput& input, Columns columns) : origin_(columns.Origin)
{
    // Each rectangle goes to exactly one of the two sets, and each set keeps the top-edge order of
    // input.Sorted().
    for (const Rect& r : input.Sorted()) (input.Counted(r) ? *counted_ : *listed_).push_back(r);
    countedEnds_->assign(counted_->begin(), counted_->end());
    SortByEdge(*countedEnds_, &Rect::Bottom);
    // One count per bit of the row, so a column's count is found at the same offset as its bit.
    counts_->assign(columns.Words * 64, 0);
    countedBits_->assign(columns.Words, 0);
    row_->assign(columns.Words, 0);
}

int64_t CoverageSweep::NextStop() const
{
    // When every list has run out, this stays kNoStop and the sweep is over.
    int64_t stop = liveBottom_;
    if (nextCounted_ < counted_->size()) stop = std::min<int64_t>(stop, (*counted_)[nextCounted_].Top);
    if (nextEnd_ < countedEnds_->size()) stop = std::min<int64_t>(stop, (*countedEnds_)[nextEnd_].Bottom);
    if (nextListed_ < listed_->size()) stop = std::min<int64_t>(stop, (*listed_)[nextListed_].Top);
    return stop;
}

void CoverageSweep::Count(const Rect& r)
{
    uint32_t* counts = counts_->data();
    uint64_t* bits = countedBits_->data();
    // Columns are offset from origin_, so a rectangle from Left 10 to Right 12 with origin 8
    // touches counts 2 and 3.
    const size_t to = static_cast<size_t>(int64_t{r.Right} - origin_);
    for (size_t x = static_cast<size_t>(int64_t{r.Left} - origin_); x < to; ++x)
        if (counts[x]++ == 0) bits[x / 64] |= uint64_t{1} << (x % 64);
}

void CoverageSweep::Uncount(const Rect& r)
{
    uint32_t* counts = counts_->data();
    uint64_t* bits = countedBits_->data();
    const size_t to = static_cast<size_t>(int64_t{r.Right} - origin_);
    for (size_t x = static_cast<size_t>(int64_t{r.Left} - origin_); x < to; ++x)
        if (--counts[x] == 0) bits[x / 64] &= ~(uint64_t{1} << (x % 64));
}

// Drops the listed rectangles ending at row y and adds those starting there.
void CoverageSweep::UpdateLive(int32_t y)
{
    std::vector<Live>& live = *live_;
    int64_t bottom = kNoStop;
    size_t kept = 0;
    for (const Live& l : live) {
        if (l.Bottom <= y) continue;
        live[kept++] = l;
        bottom = std::min<int64_t>(bottom, l.Bottom);
    }
    live.resize(kept);
    for (; nextListed_ < listed_->size() && (*listed_)[nextListed_].Top <= y; ++nextListed_) {
        const Rect& r = (*listed_)[nextListed_];
        live.push_back({r.Left, r.Right, r.Bottom});
        bottom = std::min<int64_t>(bottom, r.Bottom);
    }
    liveBottom_ = bottom;
}

void CoverageSweep::Advance(int32_t y)
{
    // A counted rectangle ending at or above y began above y, so an earlier stop has already
    // counted it.
    for (; nextEnd_ < countedEnds_->size() && (*countedEnds_)[nextEnd_].Bottom <= y; ++nextEnd_)
        Uncount((*countedEnds_)[nextEnd_]);
    for (; nextCounted_ < counted_->size() && (*counted_)[nextCounted_].Top <= y; ++nextCounted_)
        Count((*counted_)[nextCounted_]);
    UpdateLive(y);
    // The row starts as the counted coverage and then gains every live listed rectangle's span.
    std::copy(countedBits_->begin(), countedBits_->end(), row_->begin());
    for (const Live& l : *live_)
        SetBits(row_->data(), static_cast<size_t>(int64_t{l.Left} - origin_),
                static_cast<size_t>(int64_t{l.Right} - origin_));
}

CoverageRows::CoverageRows(const SweepInput& shape, Columns columns) : shape_(shape, columns) {}

CoverageRows::CoverageRows(const SweepInput& shape, const SweepInput& other, Columns columns)
    : shape_(shape, columns), other_(std::in_place, other, columns)
{
    both_->resize(columns.Words);
}

bool CoverageRows::Next()
{
    if (!other_) {
        const int64_t y = shape_.NextStop();
        if (y == CoverageSweep::kNoStop) return false;
        top_ = static_cast<int32_t>(y);
        shape_.Advance(top_);
        return true;
    }
    // Once either has passed its last edge, nothing more is in both.
    if (shape_.NextStop() == CoverageSweep::kNoStop || other_->NextStop() == CoverageSweep::kNoStop) return false;
    top_ = static_cast<int32_t>(std::min(shape_.NextStop(), other_->NextStop()));
    // Only a sweep whose own stop is this row moves; the other keeps its row, which holds until
    // its next stop.
    if (shape_.NextStop() == top_) shape_.Advance(top_);
    if (other_->NextStop() == top_) other_->Advance(top_);
    std::transform(shape_.Row().begin(), shape_.Row().end(), other_->Row().begin(), both_->begin(),
                   [](uint64_t a, uint64_t b) { return a & b; });
    return true;
}

CoverageWriter::CoverageWriter(Columns columns) : columns_(columns) { last_->assign(columns.Words, 0); }

void CoverageWriter::Row(int32_t y, std::span<const uint64_t> bits)
{
    // Equal bits extend the open band. last_ starts all zero, so the first call writes an empty
    // band with no spans.
    if (std::equal(bits.begin(), bits.end(), last_->begin())) return;
    WriteBand(y);
    std::copy(bits.begin(), bits.end(), last_->begin());
    top_ = y;
}

// The runs of set bits in the last row as the spans of the rows [top_, bottom).
void CoverageWriter::WriteBand(int32_t bottom)
{
    const std::vector<uint64_t>& bits = *last_;
    uint64_t before = 0;  // the bit left of the word's first: the last of the word before
    int64_t left = 0;     // where the open run started
    int64_t base = columns_.Origin;
    for (const uint64_t word : bits) {
        // A bit for every column that differs from the one left of it: runs
        // start and end there, in turn.
        for (uint64_t edges = word ^ ((word << 1) | before); edges != 0; edges &= edges - 1) {
            const int edge = std::countr_zero(edges);
            // A set bit at an edge opens a run. For word 0b0110 with before 0, the edges are
            // columns 1 and 3, so the run is [1, 3).
            if ((word >> edge) & 1)
                left = base + edge;
            else
                out_.AppendSpan(static_cast<int32_t>(left), static_cast<int32_t>(base + edge));
        }
        before = word >> 63;
        base += 64;
    }
    // A run still open past the last word is closed at the end of the columns.
    if (before) out_.AppendSpan(static_cast<int32_t>(left), static_cast<int32_t>(base));
    out_.EndRow(top_, bottom);
}

}  // namespace imagesaver::region_detail
