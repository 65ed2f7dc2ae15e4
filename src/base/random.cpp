/*
 * Advances one shared linear congruential seed and scales it onto 0..n-1; ProcessRandom hands out
 * one function-local generator.
 */
#include "base/random.h"

namespace imagesaver {

int32_t RandomGenerator::Random(int32_t n)
{
    seed_ = seed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    // The new seed times n, shifted down 32 bits, lands in 0..n-1: seed 0x80000000 with n 10 gives
    // 5.
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(n)) >> 32);
}

RandomGenerator& ProcessRandom()
{
    static RandomGenerator generator;
    return generator;
}

}  // namespace imagesaver
