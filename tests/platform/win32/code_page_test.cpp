// The system's ANSI code page as settings files use it: text without an exact
// byte form is refused, never written as a look-alike or a "?".
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/win32_code_page.h"

namespace imagesaver::win32 {
namespace {

TEST(SystemAnsiCodePage, ReadsAndWritesExactlyWhatTheCodePageHolds)
{
    if (GetACP() != 1252) GTEST_SKIP() << "the cases are Windows-1252's; this system's ANSI code page is " << GetACP();
    const AnsiCodePage& ansi = SystemAnsiCodePage();
    struct Case {
        const char* utf8;
        const char* bytes;
    } both[] = {{"plain", "plain"}, {"Zoë café", "Zo\xEB caf\xE9"}, {"€ 5 – „ok“", "\x80 5 \x96 \x84ok\x93"}, {"", ""}};
    for (const Case& c : both) {
        EXPECT_EQ(ansi.Decode(c.bytes), c.utf8);
        EXPECT_EQ(ansi.Encode(c.utf8), std::optional<std::string>(c.bytes)) << c.utf8;
    }
    // No byte form: another script, an emoji, and letters the system would
    // otherwise write as the nearest plain letter ("ā" as "a").
    for (const char* text : {"夜景", "Привет", "party 🎉", "Māori", "Ωmega"})
        EXPECT_EQ(ansi.Encode(text), std::nullopt) << text;
    // The code page agrees with the portable Windows-1252 on every byte.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(ansi.Decode(one), Windows1252().Decode(one)) << "byte " << byte;
    }
}

}  // namespace
}  // namespace imagesaver::win32
