/*
 * Turns a Canvas into a palettised image of at most maxColours colours. medianCut bins every pixel
 * at 5 bits per channel. It then repeatedly splits the box of bins with the largest population
 * times channel extent at its population median, and takes each box's mean colour as a palette
 * entry. Boxes are index ranges into one bin vector that splitAtMedian reorders in place, so boxes
 * never overlap. diffuse then maps each pixel to a palette index with damped serpentine error
 * diffusion, caching nearest-entry searches in NearestColour.
 */
#include "quantise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace demo {

namespace {

// Colours are binned at 5 bits per channel; each bin keeps the exact sums for its mean.
struct Bin {
    std::array<int, 3> cell{};  // 5-bit coordinates
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
};

struct Box {
    std::size_t begin;
    std::size_t end;
};

std::vector<Bin> histogram(const Canvas& canvas)
{
    // 32^3 = 32768 bins, indexed red<<10 | green<<5 | blue. Pixel (200, 100, 50) falls in cell
    // (25, 12, 6), which is index 25600 + 384 + 6 = 25990.
    std::vector<Bin> bins(32768);
    for (int y = 0; y < canvas.height(); ++y) {
        const std::uint8_t* p = canvas.row(y);
        for (int x = 0; x < canvas.width(); ++x, p += 3) {
            Bin& bin = bins[static_cast<std::size_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3))];
            for (int c = 0; c < 3; ++c) {
                bin.cell[c] = p[c] >> 3;
                bin.sum[c] += p[c];
            }
            ++bin.count;
        }
    }
    // Empty bins are dropped, so each box spans only occupied cells and its bin count equals its
    // number of distinct cells.
    std::erase_if(bins, [](const Bin& bin) { return bin.count == 0; });
    return bins;
}

std::uint64_t population(const std::vector<Bin>& bins, Box box)
{
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        total += bins[i].count;
    }
    return total;
}

// Widest channel of the box and its extent in 5-bit steps.
std::pair<int, int> widestChannel(const std::vector<Bin>& bins, Box box)
{
    // Starting the extent at -1 lets the first channel win even when all extents are 0. Ties keep
    // the earlier channel, so red beats green and green beats blue.
    std::pair<int, int> best{0, -1};
    for (int c = 0; c < 3; ++c) {
        int lo = 31;
        int hi = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            lo = std::min(lo, bins[i].cell[c]);
            hi = std::max(hi, bins[i].cell[c]);
        }
        if (hi - lo > best.second) {
            best = {c, hi - lo};
        }
    }
    return best;
}

// Index of the box most worth splitting, or boxes.size() when none can be split.
std::size_t boxToSplit(const std::vector<Bin>& bins, const std::vector<Box>& boxes)
{
    std::size_t chosen = boxes.size();
    double bestScore = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A one-bin box cannot be split; when every box is like that, returning boxes.size() ends
        // medianCut early with fewer colours.
        if (boxes[i].end - boxes[i].begin < 2) {
            continue;
        }
        // Score is pixel count times extent, so a box of 1000 pixels spanning 10 steps (10000)
        // beats 5000 pixels spanning 1 step (5000).
        const double score = static_cast<double>(population(bins, boxes[i])) * widestChannel(bins, boxes[i]).second;
        if (score > bestScore) {
            bestScore = score;
            chosen = i;
        }
    }
    return chosen;
}

std::pair<Box, Box> splitAtMedian(std::vector<Bin>& bins, Box box)
{
    const int channel = widestChannel(bins, box).first;
    const auto first = bins.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = bins.begin() + static_cast<std::ptrdiff_t>(box.end);
    // Ties on the split channel are broken by the full cell, so the order and the split come out
    // the same on every run.
    std::sort(first, last, [channel](const Bin& a, const Bin& b) {
        return a.cell[channel] != b.cell[channel] ? a.cell[channel] < b.cell[channel] : a.cell < b.cell;
    });
    const std::uint64_t half = population(bins, box) / 2;
    std::uint64_t running = 0;
    // The split comes right after the bin where the running count reaches half the pixels, capped
    // at end-1 so both halves keep a bin. For counts 1, 1, 8 (half 5) the total never reaches 5
    // before the last bin, so the loop ends with middle 2, giving bins {1,1} and {8}.
    std::size_t middle = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        running += bins[i].count;
        middle = i + 1;
        if (running >= half) {
            break;
        }
    }
    return {{box.begin, middle}, {middle, box.end}};
}

Rgb meanColour(const std::vector<Bin>& bins, Box box)
{
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) {
            sum[c] += bins[i].sum[c];
        }
        count += bins[i].count;
    }
    // Adding count/2 before dividing rounds to the nearest value: a sum of 7 over 2 pixels gives
    // (7+1)/2 = 4.
    auto channel = [&](int c) { return static_cast<std::uint8_t>((sum[c] + count / 2) / count); };
    return {channel(0), channel(1), channel(2)};
}

std::vector<Rgb> medianCut(const Canvas& canvas, int maxColours)
{
    std::vector<Bin> bins = histogram(canvas);
    std::vector<Box> boxes{{0, bins.size()}};
    // Each split adds exactly one box, so there are at most maxColours - 1 splits, and palette
    // order follows the order boxes were created.
    while (boxes.size() < static_cast<std::size_t>(maxColours)) {
        const std::size_t i = boxToSplit(bins, boxes);
        if (i == boxes.size()) {
            break;
        }
        const auto [low, high] = splitAtMedian(bins, boxes[i]);
        boxes[i] = low;
        boxes.push_back(high);
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        palette.push_back(meanColour(bins, box));
    }
    return palette;
}

// Nearest palette entry, remembered per 6-bit-per-channel cell.
class NearestColour {
public:
    // 2^18 cells, one per 6-bit red, green and blue triple; -1 marks a cell not yet searched.
    // palette_ is a reference, so the palette must outlive this object.
    explicit NearestColour(const std::vector<Rgb>& palette) : palette_(palette), cache_(1u << 18, -1) {}

    std::uint8_t operator()(int r, int g, int b)
    {
        // Colours that agree in their top 6 bits per channel share one answer, found for the first
        // colour to reach the cell. (200,100,50) and (203,101,51) both use key 50<<12 | 25<<6 |
        // 12.
        const std::size_t key = static_cast<std::size_t>((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
        if (cache_[key] < 0) {
            cache_[key] = search(r, g, b);
        }
        return static_cast<std::uint8_t>(cache_[key]);
    }

private:
    int search(int r, int g, int b) const
    {
        int best = 0;
        int bestDistance = 1 << 30;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int dr = r - palette_[i].r;
            const int dg = g - palette_[i].g;
            const int db = b - palette_[i].b;
            // Weighted squared distance counting green heaviest and blue lightest; strict < keeps
            // the lowest index among equal distances.
            const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    const std::vector<Rgb>& palette_;
    std::vector<int> cache_;
};

// Floyd-Steinberg over serpentine rows; the error carried is damped a little so
// flat areas stay calm.
std::vector<std::uint8_t> diffuse(const Canvas& canvas, const std::vector<Rgb>& palette)
{
    constexpr double damping = 0.85;
    const int width = canvas.width();
    NearestColour nearest(palette);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(canvas.height()));
    // Error rows carry one padding slot at each end: slot x+1 holds column x, and pushes past the
    // borders land in padding that is never read.
    std::vector<std::array<double, 3>> current(static_cast<std::size_t>(width) + 2);
    std::vector<std::array<double, 3>> next(current.size());
    for (int y = 0; y < canvas.height(); ++y) {
        // Even rows run left to right and odd rows right to left; ahead and behind swap with the
        // direction.
        const bool forward = y % 2 == 0;
        std::fill(next.begin(), next.end(), std::array<double, 3>{});
        for (int i = 0; i < width; ++i) {
            const int x = forward ? i : width - 1 - i;
            const std::uint8_t* source = canvas.row(y) + 3 * x;
            const std::size_t slot = static_cast<std::size_t>(x + 1);
            const std::size_t ahead = forward ? slot + 1 : slot - 1;
            const std::size_t behind = forward ? slot - 1 : slot + 1;
            std::array<int, 3> wanted{};
            for (int c = 0; c < 3; ++c) {
                // Only the carried error is damped: source 100 with carried error 20 asks for
                // round(100 + 17) = 117, clamped to 0..255.
                wanted[c] = std::clamp(static_cast<int>(std::lround(source[c] + current[slot][c] * damping)), 0, 255);
            }
            const std::uint8_t index = nearest(wanted[0], wanted[1], wanted[2]);
            indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                index;
            const std::array<int, 3> got{palette[index].r, palette[index].g, palette[index].b};
            for (int c = 0; c < 3; ++c) {
                const double error = wanted[c] - got[c];
                // The 7, 3, 5 and 1 sixteenths add up to the whole error; 7/16 goes to the next
                // pixel in this row, the rest to the row below.
                current[ahead][c] += error * 7 / 16;
                next[behind][c] += error * 3 / 16;
                next[slot][c] += error * 5 / 16;
                next[ahead][c] += error * 1 / 16;
            }
        }
        // After the swap, current holds the errors pushed into the coming row; the old row's
        // buffer is cleared at the top of the next pass.
        std::swap(current, next);
    }
    return indices;
}

}  // namespace

IndexedImage quantise(const Canvas& canvas, int maxColours)
{
    // Checked before any work: indices are 8-bit, so more than 256 entries could not be addressed.
    if (maxColours < 2 || maxColours > 256) {
        throw std::invalid_argument("palette size must be 2..256");
    }
    IndexedImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.palette = medianCut(canvas, maxColours);
    image.indices = diffuse(canvas, image.palette);
    return image;
}

}  // namespace demo
