// The process-wide pseudo-random generator.
//
// A 32-bit linear congruential generator (seed = seed * 134775813 + 1) whose
// Random(n) maps the new seed onto 0..n-1 by a 32x32->64 multiply. It is
// deterministic for a given seed on every platform, so a test can seed it and
// reproduce a frame, a picture order or a playlist.
#pragma once

#include <cstdint>

namespace imagesaver {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}

    void Seed(uint32_t seed) { seed_ = seed; }
    uint32_t CurrentSeed() const { return seed_; }

    // 0..n-1 for n > 0; 0 for n <= 0.
    int32_t Random(int32_t n);

private:
    uint32_t seed_;
};

// The one generator of the process, seeded from the clock at start-up.
RandomGenerator& ProcessRandom();

}  // namespace imagesaver
