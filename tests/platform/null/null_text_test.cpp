// Box text: each character's cell from the font size, and only the boxes of
// characters other than blanks drawn.
#include "platform/null/null_text.h"

#include <gtest/gtest.h>

#include "testkit/text_renderer_checks.h"

namespace imagesaver {
namespace {

TEST(NullText, MeasuresCellsHalfAsWideAsTheFontsPixelHeight)
{
    struct Case {
        int32_t points;
        const char* text;
        TextExtent expected;
    } cases[] = {
        {8, "abc", {15, 11}},  // 8 points at 96 dots per inch: 11 pixels
        {16, "ab c", {40, 21}},
        {0, "ab", {2, 1}},  // never smaller than a pixel
        {12, "", {0, 16}},
    };
    null::NullText text;
    for (const Case& c : cases) {
        Font font;
        font.Size = c.points;
        const TextExtent extent = text.Measure(font, c.text);
        EXPECT_EQ(extent.Width, c.expected.Width) << c.points << " " << c.text;
        EXPECT_EQ(extent.Height, c.expected.Height) << c.points << " " << c.text;
    }
}

TEST(NullText, DrawsABoxForEachCharacterButBlanksClippedToTheTarget)
{
    constexpr Bgr kPaper{0, 0, 0}, kInk{255, 255, 255};
    Bitmap24 target(20, 14);
    target.Fill(kPaper);
    Font font;  // 8 points: cells of 5 x 11
    null::NullText().Draw(target, -3, 2, font, kInk, "a b c");
    std::string row2, row12, column0;
    for (int32_t x = 0; x < target.Width(); ++x) {
        row2 += target.Pixel(x, 2) == kInk ? '#' : '.';
        row12 += target.Pixel(x, 12) == kInk ? '#' : '.';
    }
    for (int32_t y = 0; y < target.Height(); ++y) column0 += target.Pixel(0, y) == kInk ? '#' : '.';
    // Cells start at -3, 2, 7, 12 and 17; a box fills 4 columns of its 5, "a" and "c" cut by the edges.
    EXPECT_EQ(row2, "#......####......###");
    EXPECT_EQ(row12, row2);
    EXPECT_EQ(column0, "..###########.");
}

// Boxes fill their cells and no more, so the measured box holds them exactly.
TEST(NullText, DrawsOnlyInsideTheMeasuredBox)
{
    null::NullText text;
    Font font;
    font.Size = 14;
    EXPECT_TRUE(testing::InkStaysInsideMeasuredBox(text, font, "W g", 30));
}

}  // namespace
}  // namespace imagesaver
