#include "show/pan_zoom_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace imagesaver {

namespace {

constexpr std::array<double, kPanZoomAmounts> kAmountZooms{1.10, 1.20, 1.35};

// The fastest a pan goes, in the picture's widths (or heights) a second: a short
// time on screen pans less of the slack rather than faster.
constexpr double kFastestPan = 0.04;

// The eight directions' steps across the slack, x to the right and y down.
constexpr std::array<std::array<int, 2>, 8> kDirections{
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// A 64-bit mix (splitmix64's finaliser): neighbouring seeds give unrelated bits.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

double PanZoomPath::MaxZoom(int32_t amount)
{
    const double zoom = kAmountZooms[static_cast<size_t>(std::clamp(amount, 1, kPanZoomAmounts) - 1)];
    return std::min(zoom, 1 / kMinVisibleShare);
}

PanZoomPath::PanZoomPath(int32_t width, int32_t height, int32_t amount, uint64_t seed, uint64_t index,
                         double durationMs)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      duration_(std::max(durationMs, 1.0)),
      maxZoom_(MaxZoom(amount))
{
    const uint64_t showBits = Mix(seed);
    zoomIn_ = ((index + showBits) & 1) == 0;
    // 3 is prime to 8: the next picture always pans another way.
    direction_ = static_cast<int>(((showBits >> 8) + index * 3) % 8);
    const auto& [dx, dy] = kDirections[static_cast<size_t>(direction_)];
    // The eased pan's top speed is pi / 2 times its mean; the widest slack is 1 - 1 / MaxZoom of the picture.
    const double slack = 1 - 1 / maxZoom_;
    const double reach = std::min(1.0, kFastestPan * (duration_ / 1000) * 2 / std::numbers::pi / slack);
    fromX_ = 0.5 - 0.5 * reach * dx;
    toX_ = 0.5 + 0.5 * reach * dx;
    fromY_ = 0.5 - 0.5 * reach * dy;
    toY_ = 0.5 + 0.5 * reach * dy;
}

double PanZoomPath::Eased(double ms) const
{
    const double t = std::clamp(ms / duration_, 0.0, 1.0);
    return (1 - std::cos(std::numbers::pi * t)) / 2;
}

double PanZoomPath::ZoomAt(double ms) const
{
    const double e = Eased(ms);
    return 1 + (maxZoom_ - 1) * (zoomIn_ ? e : 1 - e);
}

SourceWindow PanZoomPath::At(double ms) const
{
    const double e = Eased(ms), zoom = ZoomAt(ms);
    const double w = width_ / zoom, h = height_ / zoom;
    const double x = fromX_ + (toX_ - fromX_) * e, y = fromY_ + (toY_ - fromY_) * e;
    return {(width_ - w) * x, (height_ - h) * y, w, h};
}

}  // namespace imagesaver
