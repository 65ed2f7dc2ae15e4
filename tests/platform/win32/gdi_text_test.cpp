// Caption text through GDI.
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "platform/win32/gdi_text.h"

namespace imagesaver {
namespace {

TEST(GdiText, MeasuresAndDrawsInsideItsBox)
{
    win32::GdiText text;
    TFont font;  // "MS Sans Serif", 8 points
    const TextExtent small = text.Measure(font, "Hello");
    EXPECT_GT(small.Width, 15);
    EXPECT_GE(small.Height, 11);
    EXPECT_LE(small.Height, 16);
    font.Size = 24;
    EXPECT_GT(text.Measure(font, "Hello").Width, small.Width * 2);

    font.Size = 14;
    const TextExtent extent = text.Measure(font, "Wg");
    Bitmap24 canvas(100, 60);
    const Bgr paper{10, 20, 30}, ink{250, 240, 230};
    canvas.Fill(paper);
    text.Draw(canvas, 20, 10, font, ink, "Wg");
    int inked = 0, outside = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            if (canvas.Pixel(x, y) == paper) continue;
            ++inked;
            outside += x < 18 || x >= 22 + extent.Width || y < 10 || y >= 10 + extent.Height;
        }
    EXPECT_GT(inked, 30);
    EXPECT_EQ(outside, 0);
}

// Captions arrive as UTF-8 and are measured and drawn character by character:
// never as their bytes read in the ANSI code page ("ÐŸÑ€Ð¸Ð²ÐµÑ‚"), which
// take two to four glyphs a character.
TEST(GdiText, ACaptionInAnyScriptIsMeasuredAndDrawnByItsCharacters)
{
    win32::GdiText text;
    TFont font;
    font.Name = "Arial";
    font.Size = 20;
    for (const char* caption : {"Привет", "夜景", "Zoë café", "party 🎉"}) {
        const TextExtent extent = text.Measure(font, caption);
        EXPECT_GT(extent.Width, 0) << caption;
        EXPECT_LT(extent.Width, text.Measure(font, Windows1252().Decode(caption)).Width) << caption;
    }
    const TextExtent extent = text.Measure(font, "Привет");
    Bitmap24 canvas(300, 80);
    const Bgr paper{0, 0, 0}, ink{255, 255, 255};
    canvas.Fill(paper);
    text.Draw(canvas, 20, 10, font, ink, "Привет");
    int inked = 0, outside = 0;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) == paper) continue;
            ++inked;
            outside += x < 18 || x >= 22 + extent.Width || y < 10 || y >= 10 + extent.Height;
        }
    EXPECT_GT(inked, 60);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace imagesaver
