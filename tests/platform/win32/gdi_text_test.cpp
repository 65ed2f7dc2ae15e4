// Caption text through GDI.
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "platform/win32/gdi_text.h"
#include "testkit/text_renderer_checks.h"

namespace imagesaver {
namespace {

// GDI's glyphs may overhang their advance by two pixels at either end.
constexpr testing::InkSlack kGdiSlack{.Left = 2, .Right = 2};

TEST(GdiText, MeasuresAndDrawsInsideItsBox)
{
    win32::GdiText text;
    Font font;  // "MS Sans Serif", 8 points
    const TextExtent small = text.Measure(font, "Hello");
    EXPECT_GT(small.Width, 15);
    EXPECT_GE(small.Height, 11);
    EXPECT_LE(small.Height, 16);
    font.Size = 24;
    EXPECT_GT(text.Measure(font, "Hello").Width, small.Width * 2);

    font.Size = 14;
    EXPECT_TRUE(testing::InkStaysInsideMeasuredBox(text, font, "Wg", 30, kGdiSlack));
}

// Captions arrive as UTF-8 and are measured and drawn character by character:
// never as their bytes read in the ANSI code page ("ÐŸÑ€Ð¸Ð²ÐµÑ‚"), which
// take two to four glyphs a character.
TEST(GdiText, ACaptionInAnyScriptIsMeasuredAndDrawnByItsCharacters)
{
    win32::GdiText text;
    Font font;
    font.Name = "Arial";
    font.Size = 20;
    for (const char* caption : {"Привет", "夜景", "Zoë café", "party 🎉"}) {
        const TextExtent extent = text.Measure(font, caption);
        EXPECT_GT(extent.Width, 0) << caption;
        EXPECT_LT(extent.Width, text.Measure(font, Windows1252().Decode(caption)).Width) << caption;
    }
    EXPECT_TRUE(testing::InkStaysInsideMeasuredBox(text, font, "Привет", 60, kGdiSlack));
}

}  // namespace
}  // namespace imagesaver
