// Pictures that fill the screen: the blurred background behind a picture
// that leaves part of the control uncovered, and two portrait pictures side
// by side as one slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "graphics/blurred_backdrop.h"
#include "show/show_control.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

const Bgr kRed{0, 0, 255}, kBlue{255, 0, 0}, kGreen{0, 255, 0}, kYellow{0, 255, 255};

// Two colours meeting across the picture's long axis, so a covering crop of
// its middle holds both and the blur has something to smooth.
Bitmap24 Split(int32_t w, int32_t h, Bgr first, Bgr second)
{
    Bitmap24 picture(w, h);
    picture.Fill(first);
    picture.Fill(w > h ? Rect{w / 2, 0, w, h} : Rect{0, h / 2, w, h}, second);
    return picture;
}

std::array<double, 3> Mean(const std::vector<Bgr>& pixels)
{
    std::array<double, 3> sum{};
    for (const Bgr& p : pixels) {
        sum[0] += p.B;
        sum[1] += p.G;
        sum[2] += p.R;
    }
    for (double& s : sum) s /= static_cast<double>(std::max<size_t>(pixels.size(), 1));
    return sum;
}

int Difference(Bgr a, Bgr b) { return std::max({std::abs(a.B - b.B), std::abs(a.G - b.G), std::abs(a.R - b.R)}); }

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Records each caption drawn (its text and where), measuring 7 x 13 a character.
class RecordingText final : public TextRenderer {
public:
    TextExtent Measure(const Font&, const std::string& text) override
    {
        return {static_cast<int32_t>(text.size()) * 7, 13};
    }
    void Draw(Bitmap24&, int32_t x, int32_t y, const Font&, Bgr, const std::string& text) override
    {
        drawn.insert({text, x, y});
    }
    std::set<std::tuple<std::string, int32_t, int32_t>> drawn;
};

class FillTest : public ::testing::Test {
protected:
    FillTest()
    {
        show.SetAutoSize(false);
        show.SetColor(0x000000);
        show.FitLargeImages = true;
    }
    std::string Bmp(const std::string& name, const Bitmap24& picture)
    {
        const std::string path = folder.Path() + name;
        testkit::WriteBmp(path, picture);
        return path;
    }
    static PicturePreparer::ReadBytes Reader(const std::string& path)
    {
        return [path]() -> std::optional<std::vector<uint8_t>> {
            std::ifstream in(path, std::ios::binary);
            if (!in) return std::nullopt;
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        };
    }

    imagesaver::testing::TempFolder folder;
    testkit::TestShowHost host;
    RecordingText text;
    ShowHost withText{host.parent, host.main, host.clock, host.pump, &text};
    ShowControl show{withText};
};

// A portrait on a landscape control and a landscape on a portrait one, with
// and without the blur: the picture itself is unchanged; without the blur
// the margin is the control's colour (or none); with it the margin is smooth, varies, and
// is near the darkened mean of the picture's edges next to it.
TEST_F(FillTest, TheMarginShowsThePictureBlurredAndDarkened)
{
    struct Case {
        int32_t w, h;    // the control
        int32_t pw, ph;  // the picture (it fits as it is)
        bool blurred;
    } cases[] = {
        {400, 300, 150, 300, false},
        {400, 300, 150, 300, true},
        {300, 400, 300, 150, false},
        {300, 400, 300, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.blurred ? " blurred" : " plain"));
        show.SourcePicture.reset();
        show.SetBounds(0, 0, c.w, c.h);
        show.BlurredBackground = c.blurred;
        const Bitmap24 picture = Split(c.pw, c.ph, kRed, kBlue);
        ASSERT_TRUE(show.LoadImageFile(Bmp("p.bmp", picture)));
        const Bitmap24& composed = *show.Picture().Graphic();
        const Rect at = show.ImageRect;
        ASSERT_EQ(RectWidth(at), c.pw);
        ASSERT_EQ(RectHeight(at), c.ph);
        std::vector<Bgr> margin, edges;
        int maxStep = 0;
        for (int32_t y = 0; y < composed.Height(); ++y)
            for (int32_t x = 0; x < composed.Width(); ++x) {
                const Bgr p = composed.Pixel(x, y);
                if (Inside(at, x, y)) {
                    ASSERT_EQ(p, picture.Pixel(x - at.Left, y - at.Top)) << x << "," << y;
                    const bool edge =
                        c.w > c.h ? (x == at.Left || x == at.Right - 1) : (y == at.Top || y == at.Bottom - 1);
                    if (edge) edges.push_back(p);
                    continue;
                }
                margin.push_back(p);
                if (x + 1 < composed.Width() && !Inside(at, x + 1, y))
                    maxStep = std::max(maxStep, Difference(p, composed.Pixel(x + 1, y)));
                if (y + 1 < composed.Height() && !Inside(at, x, y + 1))
                    maxStep = std::max(maxStep, Difference(p, composed.Pixel(x, y + 1)));
            }
        if (!c.blurred) {
            // The picture alone, or on the control's colour: the painting puts it there.
            EXPECT_TRUE(std::all_of(margin.begin(), margin.end(), [](Bgr p) { return p == Bgr{}; }));
            continue;
        }
        ASSERT_EQ(composed.Width(), c.w);
        const auto [low, high] =
            std::minmax_element(margin.begin(), margin.end(), [](Bgr a, Bgr b) { return a.R < b.R; });
        EXPECT_LE(maxStep, 4) << "not smooth";
        EXPECT_GE(high->R - low->R, 60) << "flat";
        const std::array<double, 3> marginMean = Mean(margin), edgeMean = Mean(edges);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(marginMean[i], edgeMean[i] * kBackdropBrightness / 256, 12) << "channel " << i;
    }
}

TEST_F(FillTest, APictureThatCoversTheControlGetsNoBackdrop)
{
    show.SetBounds(0, 0, 200, 100);
    show.BlurredBackground = true;
    const Bitmap24 picture = Split(400, 200, kRed, kBlue);
    ASSERT_TRUE(show.LoadImageFile(Bmp("wide.bmp", picture)));
    EXPECT_EQ(show.ImageRect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(show.Picture().Graphic()->Pixel(0, 0), kRed);
}

// Two portraits on a landscape control come in as one picture, side by side
// with a gap of background between them, each with its own caption; a
// landscape partner, or a portrait control, leaves the first picture alone.
TEST_F(FillTest, PortraitPairsComeInSideBySide)
{
    struct Case {
        int32_t w, h;
        int32_t partnerW, partnerH;
        bool paired;
    } cases[] = {
        {400, 200, 120, 240, true},
        {400, 200, 300, 100, false},
        {200, 400, 100, 300, false},
    };
    show.CaptionPosition = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " beside " << c.partnerW << "x" << c.partnerH);
        show.SourcePicture.reset();
        show.SetBounds(0, 0, c.w, c.h);
        text.drawn.clear();
        const std::string first = Bmp("first.bmp", Split(120, 240, kRed, kRed));
        const std::string second = Bmp("second.bmp", Split(c.partnerW, c.partnerH, kGreen, kGreen));
        show.CaptionText = "a";
        show.PrepareImage(first, Reader(first), {{second, Reader(second), "bb", nullptr}});
        show.WaitForPreparation();
        ASSERT_TRUE(show.TakePreparedImage());
        const Bitmap24& composed = *show.Picture().Graphic();
        if (!c.paired) {
            EXPECT_FALSE(show.TakenPartner());
            EXPECT_EQ(text.drawn.size(), 9u);  // one caption and its outline
            continue;
        }
        EXPECT_EQ(show.TakenPartner(), 0u);
        ASSERT_EQ(composed.Width(), c.w);
        // Along the middle row: background, the first picture, the gap, the second, background.
        const int32_t y = c.h / 2;
        std::vector<std::pair<Bgr, int32_t>> runs;
        for (int32_t x = 0; x < composed.Width(); ++x) {
            const Bgr p = composed.Pixel(x, y);
            if (runs.empty() || runs.back().first != p)
                runs.push_back({p, 1});
            else
                ++runs.back().second;
        }
        ASSERT_EQ(runs.size(), 5u);
        EXPECT_EQ(runs[0].first, Bgr{});
        EXPECT_EQ(runs[1].first, kRed);
        EXPECT_EQ(runs[2].first, Bgr{});
        EXPECT_EQ(runs[2].second, PairGap(c.w));
        EXPECT_EQ(runs[3].first, kGreen);
        EXPECT_EQ(runs[4].first, Bgr{});
        EXPECT_EQ(runs[0].second, runs[4].second);
        EXPECT_EQ(runs[1].second, runs[3].second);  // both fitted to the control's height: 100 x 200
        const int32_t left = runs[0].second, firstW = runs[1].second;
        EXPECT_EQ(show.ImageRect, (Rect{left, 0, c.w - left, c.h}));
        // Each caption centred under its own picture (no room below: inside the bottom edge).
        const int32_t secondLeft = left + firstW + PairGap(c.w);
        EXPECT_TRUE(text.drawn.contains({"a", left + (firstW - 7) / 2, c.h - 23}));
        EXPECT_TRUE(text.drawn.contains({"bb", secondLeft + (firstW - 14) / 2, c.h - 23}));
    }
}

TEST_F(FillTest, BlurredPairsTakeEachHalfFromItsOwnPicture)
{
    show.SetBounds(0, 0, 400, 200);
    show.BlurredBackground = true;
    const std::string first = Bmp("first.bmp", Split(60, 200, kRed, kRed));
    const std::string second = Bmp("second.bmp", Split(60, 200, kYellow, kYellow));
    show.PrepareImage(first, Reader(first), {{second, Reader(second), "", nullptr}});
    show.WaitForPreparation();
    ASSERT_TRUE(show.TakePreparedImage());
    const Bitmap24& composed = *show.Picture().Graphic();
    const uint8_t dark = static_cast<uint8_t>((255 * kBackdropBrightness + 128) >> 8);
    EXPECT_EQ(composed.Pixel(5, 100), (Bgr{0, 0, dark}));
    EXPECT_EQ(composed.Pixel(394, 100), (Bgr{0, dark, dark}));
}

}  // namespace
}  // namespace imagesaver
