/*
 * Tests conversions between UTF-8, UTF-16 and code points, the repair of bad UTF-8 into U+FFFD,
 * cutting UTF-16 prefixes at character boundaries, and the Windows-1252 code page. Every invalid
 * byte sequence is expected to read the same whether it is repaired directly or round-tripped
 * through UTF-16.
 */
#include "base/unicode.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// The names cover ASCII, Latin accents, Cyrillic, CJK and an emoji outside the Basic Multilingual
// Plane.
const std::string kNames[] = {"plain", "Zoë café", "Привет", "夜景", "party 🎉"};

TEST(Unicode, NamesInEveryScriptSurviveEveryConversion)
{
    for (const std::string& name : kNames) {
        EXPECT_TRUE(IsValidUtf8(name)) << name;
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(name)), name);
        EXPECT_EQ(ValidUtf8(name), name);
    }
    EXPECT_EQ(Utf8ToUtf16("party 🎉"), u"party 🎉");
    // "party " is 6 units and the emoji takes 2, making 8.
    EXPECT_EQ(Utf16Length("party 🎉"), 8u);  // the emoji is a surrogate pair
    EXPECT_EQ(Utf8ToCodePoints("夜景"), U"夜景");
}

TEST(Unicode, BadBytesBecomeOneReplacementEach)
{
    struct Case {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"caf\xE9", "caf\uFFFD"},                          // Latin-1 byte in a UTF-8 name
        {"\xC3", "\uFFFD"},                                // a sequence cut short
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // an overlong "/"
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"a\x80z", "a\uFFFDz"},                            // a lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        EXPECT_EQ(ValidUtf8(c.bytes), c.shown);
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.bytes)), c.shown);
    }
    // An unpaired high surrogate in UTF-16 input is replaced as well.
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\uFFFDz");  // a lone surrogate
}

TEST(Unicode, Utf16PrefixCutsBetweenCharacters)
{
    // 3 units would end halfway through the emoji's surrogate pair, so the cut falls back to 2.
    EXPECT_EQ(Utf16Prefix("ab🎉c", 3), "ab");
    EXPECT_EQ(Utf16Prefix("ab🎉c", 4), "ab🎉");
    EXPECT_EQ(Utf16Prefix("夜景", 1), "夜");
    // A limit past the end returns the whole text.
    EXPECT_EQ(Utf16Prefix("夜景", 9), "夜景");
}

TEST(Windows1252, EveryByteReadsAndWritesBack)
{
    std::string all;
    // Byte 0 is left out. Every other byte, including those with no defined character, must decode
    // to valid UTF-8 and encode back to the same byte.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = Windows1252().Decode(all);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(Windows1252().Encode(text), all);
    // 0x80 is the euro sign in this code page.
    EXPECT_EQ(Windows1252().Decode("Zo\xEB \x80"), "Zoë €");
}

TEST(Windows1252, RefusesWhatItCannotHoldInsteadOfAQuestionMark)
{
    EXPECT_EQ(Windows1252().Encode("Zoë café"), "Zo\xEB caf\xE9");
    // Encode returns nullopt when any character has no byte in the code page.
    EXPECT_EQ(Windows1252().Encode("Привет"), std::nullopt);
    EXPECT_EQ(Windows1252().Encode("party 🎉"), std::nullopt);
}

}  // namespace
}  // namespace imagesaver
