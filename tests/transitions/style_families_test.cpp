// One style of each family drawn by the renderer against what the style is
// meant to do, reasoned from its description rather than from the catalogue:
// the rectangle styles piece by piece (testkit/rectangle_style_pieces.h), the
// shapes by what must and must not show the new picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/stretch/stretch.h"
#include "testkit/pattern_picture.h"
#include "testkit/rectangle_style_pieces.h"
#include "transitions/render_frame.h"

namespace imagesaver {
namespace {

Bitmap24 Pattern(int32_t width, int32_t height, uint8_t seed) { return testing::PatternPicture(width, height, seed); }

// A frame of `style`, drawn from pictures that differ at every pixel.
struct Frame {
    Bitmap24 Old, New, Screen;
};

Frame Draw(int style, int32_t width, int32_t height, int progress, int step, uint32_t seed = 1)
{
    Frame f{Pattern(width, height, 1), Pattern(width, height, 2), {}};
    RandomGenerator random(seed);
    FrameResult result;
    TransitionRenderer().Render({f.Old, f.New, style, progress, step, &random}, f.Screen, result);
    return f;
}

std::string FirstDifference(const Bitmap24& ours, const Bitmap24& expected)
{
    for (int32_t y = 0; y < ours.Height(); ++y)
        for (int32_t x = 0; x < ours.Width(); ++x)
            if (!(ours.Pixel(x, y) == expected.Pixel(x, y)))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "sizes differ";
}

TEST(StyleFamilies, RectangleStylesDrawTheirPieces)
{
    for (const testing::RectangleStyleCase& c : testing::RectangleStyleCases()) {
        const Frame f = Draw(c.Style, testing::kPiecesWidth, testing::kPiecesHeight, c.Progress, 4);
        Bitmap24 expected = f.Old;
        for (const testing::ExpectedPiece& piece : c.Pieces) {
            const testing::DrawnRect d = testing::DrawnDestination(piece);
            const Rect& s = piece.Source;
            StretchCopy(expected, d.X, d.Y, d.Width, d.Height, f.New, s.Left, s.Top, RectWidth(s), RectHeight(s));
        }
        EXPECT_TRUE(f.Screen == expected)
            << "style " << c.Style << " at " << c.Progress << ": " << FirstDifference(f.Screen, expected);
    }
}

// Which pixels of a frame show the new picture in place; every other pixel
// must show the old one.
class NewPixels {
public:
    explicit NewPixels(const Frame& f) : width_(f.Screen.Width()), height_(f.Screen.Height())
    {
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x) {
                const Bgr p = f.Screen.Pixel(x, y);
                covered_.push_back(p == f.New.Pixel(x, y));
                if (!covered_.back() && !(p == f.Old.Pixel(x, y))) ++strays_;
            }
    }

    bool operator()(int32_t x, int32_t y) const { return covered_[static_cast<size_t>(y * width_ + x)]; }
    int Strays() const { return strays_; }
    double Fraction() const
    {
        return static_cast<double>(std::count(covered_.begin(), covered_.end(), true)) / covered_.size();
    }
    // The first column of row y not covered, counting from the left.
    int32_t ReachFromLeft(int32_t y) const
    {
        int32_t x = 0;
        while (x < width_ && (*this)(x, y)) ++x;
        return x;
    }

private:
    int32_t width_, height_;
    std::vector<bool> covered_;
    int strays_ = 0;
};

// Every pixel for which `rule` answers true or false must show the new or
// the old picture; a rule answers nothing where either may show.
using PixelRule = std::function<std::optional<bool>(int32_t x, int32_t y)>;

::testing::AssertionResult Follows(const NewPixels& shown, int32_t width, int32_t height, const PixelRule& rule)
{
    if (shown.Strays() != 0) return ::testing::AssertionFailure() << shown.Strays() << " pixels show neither picture";
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const std::optional<bool> must = rule(x, y);
            if (must && *must != shown(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " shows the " << (shown(x, y) ? "new" : "old") << " picture";
        }
    return ::testing::AssertionSuccess();
}

// The revealed width at Progress p: W >= H in every case here.
int32_t Revealed(int32_t W, int progress) { return MulDiv(W, progress, 100); }

TEST(StyleShapes, RoundWipeFromTheLeftBulgesAtTheMiddle)
{
    // Style 58: a rounded edge from the left, its tip on the middle rows.
    constexpr int32_t W = 40, H = 20;
    for (int progress : {20, 30}) {
        SCOPED_TRACE(::testing::Message() << "progress " << progress);
        const int32_t w = Revealed(W, progress);
        const NewPixels shown(Draw(58, W, H, progress, 4));
        EXPECT_TRUE(Follows(shown, W, H, [&](int32_t x, int32_t) -> std::optional<bool> {
            if (x == 0) return true;
            if (x >= 2 * w) return false;
            return std::nullopt;
        }));
        // The edge bulges most at the middle and mirrors about it. The box spans rows -5 to H + 4
        // and columns up to 2w - 1; a rounded rectangle region leaves out the box's last row and
        // column besides, so its middle is row (H - 2) / 2 and its tip column 2w - 2.
        constexpr int32_t middle = (H - 2) / 2;
        for (int32_t y = 0; y < middle; ++y) {
            EXPECT_EQ(shown.ReachFromLeft(y), shown.ReachFromLeft(H - 2 - y)) << "row " << y;
            EXPECT_LE(shown.ReachFromLeft(y), shown.ReachFromLeft(y + 1)) << "row " << y;
        }
        EXPECT_EQ(shown.ReachFromLeft(middle), 2 * w - 1);
        EXPECT_LT(shown.ReachFromLeft(0), 2 * w - 5) << "the edge is curved, not straight";
    }
}

TEST(StyleShapes, TriangleFromTheTopLeftCorner)
{
    // Style 110: the triangle (0,0), (2w,0), (0,2h). A pixel wholly inside it
    // shows the new picture; one whose top-left corner is on or past the
    // hypotenuse shows the old one.
    for (auto [W, H, progress] : {std::tuple{40, 20, 30}, {40, 20, 50}, {33, 21, 40}}) {
        SCOPED_TRACE(::testing::Message() << W << "x" << H << " at " << progress);
        const int32_t w = Revealed(W, progress), h = MulDiv(w, H, W);
        const NewPixels shown(Draw(110, W, H, progress, 4));
        // (x, y) against the line x / 2w + y / 2h = 1, in integers.
        auto side = [&](int32_t x, int32_t y) { return int64_t{x} * 2 * h + int64_t{y} * 2 * w - int64_t{4} * w * h; };
        EXPECT_TRUE(Follows(shown, W, H, [&](int32_t x, int32_t y) -> std::optional<bool> {
            if (side(x + 1, y + 1) <= 0) return true;
            if (side(x, y) >= 0) return false;
            return std::nullopt;
        }));
        EXPECT_TRUE(shown(0, 0));
    }
}

TEST(StyleShapes, BandsFromTheRightFillEveryOtherRowFirst)
{
    // Style 60: 5-pixel rows wiping in from the right over 2w, rows 0-4, 10-14, ...
    // first. Step 4 snaps a row within MulDiv(40, 4, 90) = 2 pixels of the full
    // width; at 2w = 8 and 24 none snaps.
    constexpr int32_t W = 40, H = 20;
    for (int progress : {10, 30}) {
        const int32_t w = Revealed(W, progress);
        const NewPixels shown(Draw(60, W, H, progress, 4));
        EXPECT_TRUE(Follows(shown, W, H,
                            [&](int32_t x, int32_t y) -> std::optional<bool> { return y % 10 < 5 && x >= W - 2 * w; }))
            << "progress " << progress;
    }
}

// How far a torn or sprayed edge coming in from the right may stray from
// W - w: left of OldUpTo only the old picture shows, from NewFrom on only
// the new one.
struct EdgeReach {
    const char* Rule;
    int Style;
    std::function<int32_t(int32_t W, int32_t w)> OldUpTo, NewFrom;
};

TEST(StyleShapes, RandomEdgesStayWithinTheirReach)
{
    const EdgeReach cases[] = {
        // Style 65: rows torn at W - w, each end jittered by less than W/7 either way.
        {"ragged", 65, [](int32_t W, int32_t w) { return W - w - W / 7; },
         [](int32_t W, int32_t w) { return W - w + W / 7; }},
        // Style 123: a straight wipe to W - w, squares sprayed at most W/10 ahead of it.
        {"spray", 123, [](int32_t W, int32_t w) { return W - w - W / 10 - 1; },
         [](int32_t W, int32_t w) { return W - w; }},
    };
    constexpr int32_t W = 400, H = 300;
    for (const EdgeReach& c : cases)
        for (int progress : {10, 30, 70})
            for (uint32_t seed = 1; seed <= 5; ++seed) {
                const int32_t w = Revealed(W, progress);
                const NewPixels shown(Draw(c.Style, W, H, progress, 4, seed));
                EXPECT_TRUE(Follows(shown, W, H,
                                    [&](int32_t x, int32_t) -> std::optional<bool> {
                                        if (x <= c.OldUpTo(W, w)) return false;
                                        if (x >= c.NewFrom(W, w)) return true;
                                        return std::nullopt;
                                    }))
                    << c.Rule << " at " << progress << ", seed " << seed;
            }
}

TEST(StyleShapes, RandomShapesCoverThePictureAtTheEnd)
{
    constexpr int32_t W = 400, H = 300;
    const Bitmap24 oldImage = Pattern(W, H, 1), newImage = Pattern(W, H, 2);
    for (int style : {65, 123, 127}) {
        RandomGenerator random(3);
        const Region shape = TransitionRenderer().StyleRegion({oldImage, newImage, style, 100, 4, &random});
        EXPECT_EQ(Region::Combine(shape, Region::Rectangle(0, 0, W, H), RegionOp::And), Region::Rectangle(0, 0, W, H))
            << "style " << style;
    }
}

TEST(StyleShapes, SpecklesCoverAsTheirSquaresOverlap)
{
    // Style 127: squares 2d wide centred on a grid d apart, each there with a
    // chance of p = Progress percent. Each pixel lies under four squares, so it
    // shows the new picture with a chance of 1 - (1 - p)^4, not p.
    constexpr int32_t W = 800, H = 600;
    for (int progress : {10, 30, 50}) {
        const double p = progress / 100.0;
        const double expected = 1 - std::pow(1 - p, 4);
        for (uint32_t seed : {1u, 2u}) {
            const NewPixels shown(Draw(127, W, H, progress, 4, seed));
            EXPECT_EQ(shown.Strays(), 0);
            EXPECT_NEAR(shown.Fraction(), expected, 0.04) << "progress " << progress << ", seed " << seed;
        }
    }
}

}  // namespace
}  // namespace imagesaver
