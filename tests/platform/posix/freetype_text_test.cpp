// Caption text through FreeType and fontconfig.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/posix/freetype_text.h"
#include "testkit/text_renderer_checks.h"

namespace imagesaver {
namespace {

TEST(FreeTypeText, MissingFaceFallsBackToSansSerif)
{
    FreeTypeText text;
    Font font;  // "MS Sans Serif", 8 points
    EXPECT_FALSE(text.FaceFile(font).empty());
    const TextExtent extent = text.Measure(font, "Hello");
    EXPECT_GT(extent.Width, 15);
    EXPECT_GE(extent.Height, 11);  // 8 points at 96 dots per inch are 11 pixels
    EXPECT_LE(extent.Height, 16);
    font.Size = 24;
    EXPECT_GT(text.Measure(font, "Hello").Width, extent.Width * 2);
    font.Style = kBold;
    EXPECT_NE(text.FaceFile(font), text.FaceFile(Font{}));
}

// An underlined caption: the line may run a pixel past the last glyph and
// sit two rows below the measured box.
TEST(FreeTypeText, DrawsOnlyGlyphsInsideTheMeasuredBox)
{
    FreeTypeText text;
    Font font;
    font.Size = 14;
    font.Style = kUnderline;
    EXPECT_TRUE(testing::InkStaysInsideMeasuredBox(text, font, "Wg", 30, {.Right = 1, .Below = 2}));
}

Bitmap24 Drawn(FreeTypeText& text, const std::string& caption)
{
    Font font;
    font.Size = 20;
    Bitmap24 canvas(400, 50);
    canvas.Fill({0, 0, 0});
    text.Draw(canvas, 4, 4, font, {255, 255, 255}, caption);
    return canvas;
}

// Text is UTF-8 in every script: "ë" is one letter (never the two of its
// bytes read as Latin-1), and a letter the caption's face lacks comes from a
// face that has it, not as the missing-glyph box.
TEST(FreeTypeText, DrawsEveryScriptFromAFaceThatHasIt)
{
    FreeTypeText text;
    Font font;
    font.Size = 20;
    EXPECT_EQ(text.Measure(font, "Zoë").Width, text.Measure(font, "Zoe").Width);
    EXPECT_LT(text.Measure(font, "Zoë").Width, text.Measure(font, "Zo\xC3\x83\xC2\xAB").Width);
    EXPECT_EQ(text.FaceFileFor(font, U'ë'), text.FaceFile(font));
    EXPECT_EQ(text.FaceFileFor(font, U'П'), text.FaceFile(font));  // the usual sans-serif has Cyrillic
    const std::string cjk = text.FaceFileFor(font, U'夜');
    ASSERT_FALSE(cjk.empty()) << "no installed face has CJK glyphs";
    EXPECT_NE(cjk, text.FaceFile(font));
    EXPECT_EQ(text.FaceFileFor(font, U'\U0010FFFD'), "");  // no face has a private-use plane-16 character
    const Bitmap24 night = Drawn(text, "夜景"), boxes = Drawn(text, "\U0010FFFD\U0010FFFD");
    EXPECT_FALSE(night == boxes);
    EXPECT_FALSE(night == Drawn(text, "景夜"));
}

// A name that is not valid UTF-8 draws its bad bytes as U+FFFD, one each.
TEST(FreeTypeText, BadBytesDrawAsReplacementCharacters)
{
    FreeTypeText text;
    EXPECT_TRUE(Drawn(text, "caf\xE9") == Drawn(text, "caf\uFFFD"));
    EXPECT_FALSE(Drawn(text, "caf\xE9") == Drawn(text, "caf"));
}

// Captions are drawn on the thread that prepares a picture while the main
// thread may draw too: each thread draws with objects of its own, and the
// same text comes out the same on every thread.
TEST(FreeTypeText, ThreadsDrawAtTheSameTime)
{
    FreeTypeText text;
    Font font;
    font.Size = 18;
    const auto draw = [&text, &font] {
        Bitmap24 canvas(240, 40);
        canvas.Fill({0, 0, 0});
        text.Draw(canvas, 4, 4, font, {255, 255, 255}, "Harbour at dawn");
        return canvas;
    };
    const Bitmap24 expected = draw();
    std::vector<Bitmap24> drawn(4);
    {
        std::vector<std::jthread> threads;
        for (Bitmap24& canvas : drawn)
            threads.emplace_back([&canvas, &draw] {
                for (int i = 0; i < 20; ++i) canvas = draw();
            });
    }
    for (const Bitmap24& canvas : drawn) EXPECT_TRUE(canvas == expected);
}

}  // namespace
}  // namespace imagesaver
