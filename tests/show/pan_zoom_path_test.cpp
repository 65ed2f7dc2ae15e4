#include "show/pan_zoom_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace imagesaver {
namespace {

// For every amount, in both directions of zoom and all eight pan directions:
// at every moment the window lies inside the picture, keeps its proportions,
// shows at least 75% of its width and of its height, and zooms within
// 100%..the amount's zoom; the zoom spans that whole range from end to end.
TEST(PanZoomPath, StaysWithinItsBoundsForEveryAmount)
{
    struct Case {
        int32_t amount;
        double maxZoom;
    };
    const Case cases[] = {{1, 1.10}, {2, 1.20}, {3, 1 / 0.75}};
    const double duration = 7000;
    for (const Case& c : cases) {
        EXPECT_NEAR(PanZoomPath::MaxZoom(c.amount), c.maxZoom, 1e-12);
        for (uint64_t index = 0; index < 16; ++index) {
            const PanZoomPath path(3000, 2000, c.amount, 42, index, duration);
            for (double t = -100; t <= duration + 100; t += 7) {
                const SourceWindow w = path.At(t);
                const double zoom = path.ZoomAt(t);
                SCOPED_TRACE(testing::Message()
                             << "amount " << c.amount << ", picture " << index << ", " << t << " ms");
                ASSERT_GE(zoom, 1.0);
                ASSERT_LE(zoom, c.maxZoom + 1e-12);
                ASSERT_GE(w.Width / 3000, kMinVisibleShare - 1e-12);
                ASSERT_GE(w.Height / 2000, kMinVisibleShare - 1e-12);
                ASSERT_NEAR(w.Width / w.Height, 1.5, 1e-9);
                ASSERT_GE(w.Left, -1e-9);
                ASSERT_GE(w.Top, -1e-9);
                ASSERT_LE(w.Left + w.Width, 3000 + 1e-9);
                ASSERT_LE(w.Top + w.Height, 2000 + 1e-9);
            }
            const double first = path.ZoomAt(0), last = path.ZoomAt(duration);
            EXPECT_NEAR(std::min(first, last), 1.0, 1e-12);
            EXPECT_NEAR(std::max(first, last), c.maxZoom, 1e-12);
        }
    }
}

// The motion is slow and eased: between two frames 20 ms apart the window's
// centre moves by at most a pixel or two on a 1920-pixel-wide screen, also
// when the picture is on screen only briefly, and the first and the last
// frames move far less than the fastest (the motion starts and ends at rest).
TEST(PanZoomPath, MovesSlowlyAndEases)
{
    for (double duration : {2000.0, 5000.0, 20000.0})
        for (uint64_t index = 0; index < 8; ++index) {
            const PanZoomPath path(1920, 1080, 3, 7, index, duration);
            // How far a frame from `t` moves the window: its centre and its width together.
            const auto moved = [&](double t) {
                const SourceWindow a = path.At(t), b = path.At(t + 20);
                return std::abs(b.Left + b.Width / 2 - a.Left - a.Width / 2) +
                       std::abs(b.Top + b.Height / 2 - a.Top - a.Height / 2) + std::abs(b.Width - a.Width);
            };
            double fastestCentre = 0, fastest = 0;
            for (double t = 0; t + 20 <= duration; t += 20) {
                const SourceWindow a = path.At(t), b = path.At(t + 20);
                fastestCentre = std::max({fastestCentre, std::abs(b.Left + b.Width / 2 - a.Left - a.Width / 2),
                                          std::abs(b.Top + b.Height / 2 - a.Top - a.Height / 2)});
                fastest = std::max(fastest, moved(t));
            }
            SCOPED_TRACE(testing::Message() << duration << " ms, picture " << index);
            EXPECT_LT(fastestCentre, 2.0);  // pixels a frame at the fastest
            EXPECT_LT(moved(0), fastest / 10);
            EXPECT_LT(moved(duration - 20), fastest / 10);
        }
}

// Consecutive pictures alternate zooming in and out and never pan the same
// way; all eight directions come round; the path depends on nothing but its
// inputs (the same picture and time give the same window).
TEST(PanZoomPath, ChangesFromPictureToPicture)
{
    std::set<int> directions;
    for (uint64_t index = 0; index < 8; ++index) {
        const PanZoomPath path(800, 600, 2, 99, index, 4000), next(800, 600, 2, 99, index + 1, 4000);
        EXPECT_NE(path.ZoomsIn(), next.ZoomsIn());
        EXPECT_NE(path.Direction(), next.Direction());
        directions.insert(path.Direction());
        EXPECT_EQ(path.At(1234.5), PanZoomPath(800, 600, 2, 99, index, 4000).At(1234.5));
    }
    EXPECT_EQ(directions.size(), 8u);
}

}  // namespace
}  // namespace imagesaver
