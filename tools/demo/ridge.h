#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// A jagged mountain profile made by midpoint displacement from a fixed seed.
// Heights are normalised to 0 (lowest) .. 1 (highest).
class Ridge {
public:
    // levels: 2^levels + 1 control points; roughness: how fast detail fades (0..1).
    Ridge(std::uint32_t seed, int levels, double roughness);

    // Height at u in 0..1 (across the picture), linearly interpolated.
    double operator()(double u) const;

private:
    std::vector<double> heights_;
};

}  // namespace demo
