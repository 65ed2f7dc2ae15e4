/*
 * Builds a Ridge's height table by seeded midpoint displacement, rescales it to 0..1 and samples
 * it by linear interpolation.
 */
#include "ridge.h"

#include "rng.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace demo {

Ridge::Ridge(std::uint32_t seed, int levels, double roughness)
{
    Rng rng(seed);
    // levels 3 gives 9 points; steps 8, 4 and 2 fill index 4, then 2 and 6, then the odd indices.
    const std::size_t count = (std::size_t{1} << levels) + 1;
    heights_.assign(count, 0.0);
    heights_.front() = rng.range(-0.5, 0.5);
    heights_.back() = rng.range(-0.5, 0.5);
    double amplitude = 1.0;
    for (std::size_t step = count - 1; step > 1; step /= 2) {
        for (std::size_t i = step / 2; i < count; i += step) {
            heights_[i] = (heights_[i - step / 2] + heights_[i + step / 2]) / 2 + rng.range(-amplitude, amplitude);
        }
        // Each level's random offset shrinks by roughness, so a smaller roughness gives a smoother
        // profile.
        amplitude *= roughness;
    }
    const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    const double low = *lo;
    // The floor on span avoids dividing by zero when every height is equal.
    const double span = std::max(*hi - low, 1e-9);
    for (double& h : heights_) {
        h = (h - low) / span;
    }
}

double Ridge::operator()(double u) const
{
    const double position = std::clamp(u, 0.0, 1.0) * static_cast<double>(heights_.size() - 1);
    // Capping at size-2 lets u = 1 use the last segment with t = 1 instead of reading past the
    // end.
    const std::size_t i = std::min(static_cast<std::size_t>(position), heights_.size() - 2);
    const double t = position - static_cast<double>(i);
    return heights_[i] + (heights_[i + 1] - heights_[i]) * t;
}

}  // namespace demo
