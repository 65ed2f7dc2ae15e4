// The bootstrap: the first back end that is available here is the one filled.
#include "slideshow/back_end.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// Counts fill calls across all entries; the test resets it, so a fill run on the wrong entry shows
// up in the count.
int fills = 0;

const BackEndEntry kAbsent{"absent", [] { return false; }, [](BackEnd&) { ++fills; }};
const BackEndEntry kPresent{"present", [] { return true; },
                            [](BackEnd& backEnd) {
                                ++fills;
                                // Only this entry sets a clock seed, so reading 7 back proves its
                                // fill was the one applied.
                                backEnd.ClockSeed = [] { return uint32_t{7}; };
                            }};
const BackEndEntry kSecond{"second", [] { return true; }, [](BackEnd&) { ++fills; }};

TEST(ChooseBackEnd, FillsTheFirstAvailableEntryOnly)
{
    fills = 0;
    const BackEndEntry* const entries[] = {&kAbsent, &kPresent, &kSecond};
    const std::optional<BackEnd> chosen = ChooseBackEnd(entries);
    ASSERT_TRUE(chosen);
    EXPECT_STREQ(chosen->Name, "present");
    EXPECT_EQ(chosen->ClockSeed(), 7u);
    EXPECT_EQ(fills, 1);

    const BackEndEntry* const none[] = {&kAbsent};
    // With no available entry nothing is chosen and no fill runs, so the count stays 1.
    EXPECT_FALSE(ChooseBackEnd(none));
    EXPECT_EQ(fills, 1);
}

}  // namespace
}  // namespace imagesaver
