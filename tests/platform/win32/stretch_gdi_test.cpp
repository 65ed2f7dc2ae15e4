// StretchCopy against the system's StretchBlt (SRCCOPY, COLORONCOLOR) between
// two 24-bit top-down DIB sections: the whole target, pixel for pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dib_section.h"
#include "graphics/stretch/stretch.h"

namespace imagesaver {
namespace {

// Every pixel distinct: source pixel (x, y) holds y * width + x + 1 with the top
// bit clear, target pixel (x, y) holds y * width + x with the top bit set.
Bitmap24 Pattern(int32_t width, int32_t height, bool isTarget)
{
    Bitmap24 picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = static_cast<uint32_t>(y * width + x) + (isTarget ? 0x800000u : 1u);
            picture.SetPixel(x, y,
                             {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16)});
        }
    return picture;
}

using testing::DibSection;

struct Placement {
    int32_t x, y, w, h;
};

struct Case {
    Placement d, s;
};

std::string Describe(const Placement& r)
{
    std::ostringstream out;
    out << '(' << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h << ')';
    return out.str();
}

uint32_t Value(Bgr p) { return p.B | (p.G << 8) | (p.R << 16); }

bool IsSourcePixel(Bgr p, const Bitmap24& source)
{
    return Value(p) >= 1 && Value(p) <= static_cast<uint32_t>(source.Width() * source.Height());
}

// Where a pixel of the target came from, read from its pattern value.
std::string Origin(Bgr p, const Bitmap24& source)
{
    std::ostringstream out;
    if (Value(p) & 0x800000u)
        out << "untouched";
    else if (!IsSourcePixel(p, source))
        out << "no source pixel";
    else
        out << "source " << (Value(p) - 1) % source.Width() << ',' << (Value(p) - 1) / source.Width();
    return out.str();
}

// Draws cases with both and keeps the differences.
class Comparer {
public:
    Comparer(int32_t targetWidth, int32_t targetHeight, int32_t sourceWidth, int32_t sourceHeight)
        : targetDib_(targetWidth, targetHeight),
          sourceDib_(sourceWidth, sourceHeight),
          targetStart_(Pattern(targetWidth, targetHeight, true)),
          source_(Pattern(sourceWidth, sourceHeight, false))
    {
        sourceDib_.Load(source_);
    }

    bool Valid() const { return targetDib_.Valid() && sourceDib_.Valid(); }
    int Drawn() const { return drawn_; }  // cases in which the system changed the target
    int ExcusedPixels() const { return excusedPixels_; }

    void Run(const Case& c)
    {
        ++count_;
        targetDib_.Load(targetStart_);
        ours_ = targetStart_;
        StretchBlt(targetDib_.Dc(), c.d.x, c.d.y, c.d.w, c.d.h, sourceDib_.Dc(), c.s.x, c.s.y, c.s.w, c.s.h, SRCCOPY);
        StretchCopy(ours_, c.d.x, c.d.y, c.d.w, c.d.h, source_, c.s.x, c.s.y, c.s.w, c.s.h);
        mayReadOutside_ = c.d.w == 1 || c.d.h == 1;
        if (!targetDib_.Equals(ours_)) Compare(c);
        if (!targetDib_.Equals(targetStart_)) ++drawn_;
    }

    // The excused pixels, for the log.
    void PrintExcuses(const std::string& what) const
    {
        std::printf("%s: %d pixels read past the source excused in %d of %d cases\n", what.c_str(), excusedPixels_,
                    excusedCases_, count_);
    }

    // "" when every case matched, else the count and the first few differences.
    std::string Report(const std::string& what) const
    {
        if (failures_.empty()) return "";
        std::ostringstream out;
        out << what << " target " << targetStart_.Width() << 'x' << targetStart_.Height() << " source "
            << source_.Width() << 'x' << source_.Height() << ": " << failures_.size() << " of " << count_
            << " cases differ\n";
        for (size_t i = 0; i < std::min<size_t>(failures_.size(), 12); ++i) out << "  " << failures_[i] << '\n';
        return out.str();
    }

private:
    // In one rare corner (a target one pixel wide or high whose shortened
    // source reaches past the source bitmap, see stretch.h) the system reads
    // memory outside the source and draws bytes that are no source pixel where
    // we leave the target alone. In such cases those pixels are excused; any
    // other difference counts.
    bool Excused(int32_t x, int32_t y) const
    {
        const Bgr system = targetDib_.Pixel(x, y), ours = ours_.Pixel(x, y);
        return mayReadOutside_ && ours == targetStart_.Pixel(x, y) && !IsSourcePixel(system, source_);
    }

    // Counts the excused pixels of a case that differs, or records its first
    // difference that is not excused.
    void Compare(const Case& c)
    {
        int excused = 0;
        for (int32_t y = 0; y < ours_.Height(); ++y)
            for (int32_t x = 0; x < ours_.Width(); ++x) {
                if (targetDib_.Pixel(x, y) == ours_.Pixel(x, y)) continue;
                if (!Excused(x, y)) {
                    failures_.push_back(FirstDifference(c));
                    return;
                }
                ++excused;
            }
        excusedPixels_ += excused;
        ++excusedCases_;
    }

    std::string FirstDifference(const Case& c) const
    {
        std::ostringstream out;
        out << "dst " << Describe(c.d) << " src " << Describe(c.s);
        for (int32_t y = 0; y < ours_.Height(); ++y)
            for (int32_t x = 0; x < ours_.Width(); ++x) {
                const Bgr system = targetDib_.Pixel(x, y), ours = ours_.Pixel(x, y);
                if (system == ours || Excused(x, y)) continue;
                out << ": at " << x << ',' << y << " system " << Origin(system, source_) << ", ours "
                    << Origin(ours, source_);
                return out.str();
            }
        return out.str();
    }

    DibSection targetDib_, sourceDib_;
    Bitmap24 targetStart_, source_, ours_;
    bool mayReadOutside_ = false;
    int count_ = 0, drawn_ = 0, excusedPixels_ = 0, excusedCases_ = 0;
    std::vector<std::string> failures_;
};

std::string RunAll(const char* what, int32_t tw, int32_t th, int32_t sw, int32_t sh, const std::vector<Case>& cases)
{
    Comparer comparer(tw, th, sw, sh);
    if (!comparer.Valid()) return std::string(what) + ": no DIB sections";
    for (const Case& c : cases) comparer.Run(c);
    comparer.PrintExcuses(what);
    return comparer.Report(what);
}

struct Size {
    int32_t w, h;
};

const Size kSizes[] = {{641, 481}, {600, 800}, {1, 7}, {7, 1}, {2, 3}, {1, 1}, {3, 2}, {13, 9}};

// Rectangles the transitions draw at a given progress (0..100) on a W x H
// screen from a W x H picture, given as left, top, right, bottom where that
// reads more naturally.
std::vector<Case> TransitionCases(int32_t W, int32_t H, int32_t progress)
{
    const int32_t w = W * progress / 100, h = H * progress / 100;
    const Placement whole{0, 0, W, H};
    auto ltrb = [](int32_t l, int32_t t, int32_t r, int32_t b) { return Placement{l, t, r - l, b - t}; };
    const int32_t mx = (W - w) / 2, my = (H - h) / 2, ox = (W - w) / 4, oy = (H - h) / 4;
    const int32_t strip = W * progress / 400, stripY = H * progress / 400;
    return {
        {{w - W, 0, W, H}, whole},                                             // slide in
        {{0, h - H, W, H}, whole},                                             // slide down
        {{w - W, 0, 2 * W - w, H}, whole},                                     // slide with stretch
        {ltrb(w - W, 0, 2 * W - w, H), whole},                                 //
        {{0, 0, w, H}, whole},                                                 // squeeze
        {{0, 0, W, h}, whole},                                                 //
        {{W / 2, 0, 1, H}, whole},                                             // strips of 1 and 0
        {{W / 2, 0, 0, H}, whole},                                             //
        {{0, H / 2, W, 1}, whole},                                             //
        {{-mx, -my, 2 * W - w, 2 * H - h}, whole},                             // magnify
        {ltrb(-mx, -my, 2 * W - w, 2 * H - h), ltrb(ox, oy, W - ox, H - oy)},  //
        {whole, ltrb(ox, oy, W - ox, H - oy)},                                 //
        {{w, 0, W - w, H}, {w, 0, W / 20, H}},                                 // thin strips
        {ltrb(w, 0, W, H), ltrb(w, 0, w + W / 20, H)},                         //
        {ltrb(0, h, W, H), ltrb(0, h, W, h + H / 20)},                         //
        {whole, {w - W, 0, W, H}},                                             // source off the left
        {whole, {w, h, W, H}},                                                 // source off the corner
        {{W / 2 + 1, 0, -(strip + 2), H}, {W / 2 - strip, 0, strip, H}},       // folds
        {{W / 2 + strip, 0, -(strip + 2), H}, {W / 2, 0, strip + 1, H}},       //
        {{0, H / 2 + 1, W, -(stripY + 2)}, {0, H / 2 - stripY, W, stripY}},    //
        {{W - 1, 0, -W, H}, whole},                                            // mirror
        {{W - 1 - w, H - 1, -W, -H}, whole},                                   //
    };
}

TEST(StretchGdi, TransitionRectanglesMatchTheSystem)
{
    for (const Size& size : kSizes) {
        std::vector<Case> cases;
        for (int32_t progress : {0, 1, 30, 99, 100}) {
            const std::vector<Case> more = TransitionCases(size.w, size.h, progress);
            cases.insert(cases.end(), more.begin(), more.end());
        }
        EXPECT_EQ(RunAll("transitions", size.w, size.h, size.w, size.h, cases), "");
    }
}

TEST(StretchGdi, ChosenCasesMatchTheSystem)
{
    const std::vector<Case> fold641{
        {{321, 0, -82, 481}, {240, 0, 80, 481}},       // a fold strip
        {{0, 0, 1, 481}, {300, 0, 800, 481}},          // a 1-pixel-wide strip from a wide one
        {{0, 0, 641, 481}, {320, 0, 1, 481}},          // one column over the whole width
        {{0, 0, 641, 481}, {320, 240, 1, 1}},          // one pixel over everything
        {{320, 240, 1, 1}, {0, 0, 641, 481}},          // everything into one pixel
        {{-800, -600, 2241, 1681}, {0, 0, 641, 481}},  // huge magnification
        {{0, 0, 641, 481}, {620, 0, 32, 481}},         // a strip reaching off the right
        {{0, 0, 641, 481}, {-10, -10, 30, 30}},        // a corner reaching off the top left
        {{640, 480, -641, -481}, {0, 0, 641, 481}},    // turned around
        {{0, 0, 641, 481}, {640, 480, -641, -481}},    //
        {{100, 0, 300, 481}, {700, 0, -200, 481}},     // mirrored source off the right
        {{100, 0, -300, 481}, {-100, 0, 200, 481}},    // mirrored target, source off the left
    };
    EXPECT_EQ(RunAll("chosen", 641, 481, 641, 481, fold641), "");
    const std::vector<Case> mixed{
        {{0, 0, 641, 481}, {0, 0, 600, 800}},
        {{20, 0, 600, 481}, {0, 160, 600, 481}},
        {{0, 0, 320, 481}, {0, 0, 600, 800}},
        {{640, 0, -641, 481}, {0, 0, 600, 800}},
    };
    EXPECT_EQ(RunAll("mixed", 641, 481, 600, 800, mixed), "");
    const std::vector<Case> tiny{
        {{0, 0, 7, 1}, {0, 0, 1, 7}}, {{0, 0, 7, 1}, {0, 3, 1, 1}},   {{6, 0, -7, 1}, {0, 6, 1, -7}},
        {{0, 0, 1, 1}, {0, 0, 1, 7}}, {{-3, 0, 14, 1}, {0, 0, 1, 2}},
    };
    EXPECT_EQ(RunAll("tiny", 7, 1, 1, 7, tiny), "");
    const std::vector<Case> onePixel{
        {{0, -1, 1, 4}, {0, 0, 2, 4}},
        {{-1, 0, 4, 1}, {0, 0, 4, 2}},
        {{0, 2, 1, -4}, {0, 0, 2, 4}},
    };
    EXPECT_EQ(RunAll("one-pixel", 3, 3, 4, 4, onePixel), "");
}

// A target one pixel wide takes a source two wide as one wide, and equal
// extents make the copy a plain one. From a source starting two rows above the
// bottom of a 4 x 4 bitmap into a 3-pixel-high target, it copies three rows
// from row 2: the third is past the bitmap, where we leave the target alone.
// The same across the bottom row for a target one pixel high: the pixel past
// the end of that row is past the end of the bitmap.
TEST(StretchGdi, OnePixelTargetsReadingPastTheSourceAreExcused)
{
    const Case cases[] = {
        {{0, 0, 1, 4}, {0, 2, 2, 4}},
        {{0, 0, 4, 1}, {2, 3, 4, 2}},
    };
    for (const Case& c : cases) {
        Comparer comparer(3, 3, 4, 4);
        ASSERT_TRUE(comparer.Valid());
        comparer.Run(c);
        comparer.PrintExcuses("reading past, dst " + Describe(c.d) + " src " + Describe(c.s));
        EXPECT_EQ(comparer.Report("reading past"), "");
        EXPECT_GT(comparer.ExcusedPixels(), 0) << "dst " << Describe(c.d) << " src " << Describe(c.s);
    }
}

// One side of a rectangle in or around a bitmap side of `size` pixels: each
// edge on the bitmap ([0, size]) or around it ([-size/2 - 1, size * 3/2 + 1])
// at even odds, the second before the first for a mirrored extent; one time
// in four the edges are at most 3 apart.
void RandomSpan(std::mt19937& rng, int32_t size, int32_t& start, int32_t& extent)
{
    auto edge = [&] {
        if (std::uniform_int_distribution<int>(0, 1)(rng)) return std::uniform_int_distribution<int32_t>(0, size)(rng);
        return std::uniform_int_distribution<int32_t>(-size / 2 - 1, size + size / 2 + 1)(rng);
    };
    start = edge();
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
        extent = std::uniform_int_distribution<int32_t>(-3, 3)(rng);
    else
        extent = edge() - start;
}

Placement RandomRect(std::mt19937& rng, Size bitmap)
{
    Placement r;
    RandomSpan(rng, bitmap.w, r.x, r.w);
    RandomSpan(rng, bitmap.h, r.y, r.h);
    return r;
}

TEST(StretchGdi, RandomRectanglesMatchTheSystem)
{
    struct Pair {
        Size target, source;
        int count;
    };
    const Pair pairs[] = {
        {{13, 9}, {13, 9}, 3000},  {{7, 5}, {11, 3}, 3000},    {{2, 3}, {3, 2}, 3000},        {{1, 1}, {4, 4}, 4000},
        {{16, 16}, {5, 40}, 2000}, {{64, 48}, {64, 48}, 1000}, {{641, 481}, {600, 800}, 300},
    };
    std::mt19937 rng(20240601);
    for (const Pair& p : pairs) {
        Comparer comparer(p.target.w, p.target.h, p.source.w, p.source.h);
        ASSERT_TRUE(comparer.Valid());
        for (int i = 0; i < p.count; ++i) comparer.Run({RandomRect(rng, p.target), RandomRect(rng, p.source)});
        comparer.PrintExcuses("random");
        EXPECT_EQ(comparer.Report("random"), "");
        EXPECT_GE(comparer.Drawn(), 150) << "too few of the random cases draw anything";
    }
}

}  // namespace
}  // namespace imagesaver
