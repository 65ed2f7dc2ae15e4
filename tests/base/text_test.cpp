/*
 * Tests the settings number parser, ASCII-only case-blind prefix and search helpers, and a seeded
 * linear congruential generator. The generator's results are checked for reproducibility, range,
 * exact values and spread.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"

namespace imagesaver {
namespace {

// Hex may be written with "0x" or "$" and may carry a sign. Leading spaces are allowed but
// trailing ones are not. Hex up to 32 bits wraps into a signed value, so "$FFFFFFFF" is -1, while
// decimal 2147483648 is refused.
TEST(ParseInt32, AcceptsTheNumberSyntaxOfSettings)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"16", 16},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"0x10", 16},
        {"0X1f", 31},
        {"$10", 16},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"0x80000005", static_cast<int32_t>(0x80000005u)},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"12 ", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(StartsWithNoCase, IgnoresAsciiCaseOnly)
{
    EXPECT_TRUE(StartsWithNoCase("HTTP://x", "http://"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    EXPECT_FALSE(StartsWithNoCase("ht", "http"));
    // Bytes above 127 are never case-folded, so 0xC9 does not match 0xE9.
    EXPECT_FALSE(StartsWithNoCase("\xC9t\xE9", "\xE9"));
}

TEST(PosNoCase, FindsTheFirstOccurrenceIgnoringAsciiCase)
{
    // The position is counted from 1, with 0 meaning not found. The empty needle also gives 0.
    EXPECT_EQ(PosNoCase("JPG", "photo.jpg"), 7);
    EXPECT_EQ(PosNoCase("a", "bAnana"), 2);
    EXPECT_EQ(PosNoCase("x", "abc"), 0);
    EXPECT_EQ(PosNoCase("", "abc"), 0);
    EXPECT_EQ(PosNoCase("\xC9", "\xE9"), 0);  // letters beyond ASCII keep their case
}

TEST(RandomGenerator, IsReproducibleAndStaysInRange)
{
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int32_t n = 1 + i % 17;
        int32_t value = a.Random(n);
        EXPECT_EQ(value, b.Random(n));
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n);
    }
    // A bound of zero or below yields 0 instead of dividing or failing.
    EXPECT_EQ(a.Random(0), 0);
    EXPECT_EQ(a.Random(-3), 0);
}

// The documented sequence: seed = seed * 134775813 + 1 (mod 2^32), then
// (seed * n) >> 32; worked out by hand from the formula.
TEST(RandomGenerator, FollowsItsDocumentedSequence)
{
    // From seed 0, the first seed is 1, and (1 * 100) >> 32 is 0. The next seed is 134775814, and
    // 13477581400 >> 32 is 3.
    RandomGenerator zero(0);
    std::vector<int32_t> got;
    for (int i = 0; i < 8; ++i) got.push_back(zero.Random(100));
    EXPECT_EQ(got, (std::vector<int32_t>{0, 3, 86, 20, 27, 67, 31, 16}));
    EXPECT_EQ(zero.CurrentSeed(), 694906232u);

    RandomGenerator g(12345);
    got.clear();
    // A bound near INT32_MAX shows that the product is taken in 64 bits before the shift.
    for (int32_t n : {2, 10, 1000, 7, 2147483647}) got.push_back(g.Random(n));
    EXPECT_EQ(got, (std::vector<int32_t>{0, 2, 79, 3, 1360806764}));
    EXPECT_EQ(g.CurrentSeed(), 2721613530u);
}

TEST(RandomGenerator, SpreadsOverTheRange)
{
    RandomGenerator g(7);
    int counts[10] = {};
    for (int i = 0; i < 100000; ++i) ++counts[g.Random(10)];
    // 100000 draws over 10 values should give about 10000 each. A 500 margin allows 5%.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
}  // namespace imagesaver
