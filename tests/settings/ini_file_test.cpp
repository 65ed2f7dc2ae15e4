#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

TEST(IniFile, MissingFileReadsEmptyAndAWriteCreatesIt)
{
    TempFolder dir;
    IniFile file(dir.Path() + "new.002");
    EXPECT_EQ(file.ReadString("Set", "A", "dflt"), "dflt");
    EXPECT_EQ(file.ReadInteger("Set", "A", 3), 3);
    EXPECT_TRUE(file.ReadSectionKeys("Set").empty());
    ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "Set", "A", "1"));
    EXPECT_EQ(dir.Read("new.002"), "[Set]\r\nA=1\r\n");
}

TEST(IniFile, EveryReadSeesTheFileAsItIsNow)
{
    TempFolder dir;
    IniFile file(dir.Write("s.002", "[Set]\r\nA=1\r\n"));
    EXPECT_EQ(file.ReadInteger("Set", "A", 0), 1);
    dir.Write("s.002", "[Set]\r\nA=2\r\n");
    EXPECT_EQ(file.ReadInteger("Set", "A", 0), 2);
}

TEST(IniFile, ValuesAreCutAt2047Characters)
{
    TempFolder dir;
    IniFile file(
        dir.Write("s.002", "[Set]\r\nLong=\"" + std::string(3000, 'x') + "\"\r\nN=" + std::string(2047, '1') + "\r\n"));
    EXPECT_EQ(file.ReadString("Set", "Long", ""), std::string(2047, 'x'));
    EXPECT_EQ(file.ReadInteger("Set", "N", 9), 9);  // 2047 digits: not a 32-bit number
}

TEST(IniFile, KeyListHoldsEveryKeyOfTheSection)
{
    // Far beyond the 16384 bytes a system key list stops at.
    std::string text = "[Pictures]\r\n";
    for (int i = 0; i < 10000; ++i) text += "C:\\photos\\pic" + std::to_string(100000 + i) + ".jpg=1\r\n";
    text += "[Set]\r\nA=1\r\n";
    TempFolder dir;
    IniFile file(dir.Write("s.002", text));
    std::vector<std::string> keys = file.ReadSectionKeys("Pictures");
    ASSERT_EQ(keys.size(), 10000u);
    EXPECT_EQ(keys.front(), "C:\\photos\\pic100000.jpg");
    EXPECT_EQ(keys.back(), "C:\\photos\\pic109999.jpg");
}

TEST(IniFile, WriteFailsWhereTheFileCannotBeWritten)
{
    TempFolder dir;
    std::string folderInPlace = dir.MakeFolder("blocked.002");
    folderInPlace.pop_back();
    EXPECT_FALSE(IniFile(folderInPlace).WriteString(*null::NullBackEnd().Store, "Set", "A", "1"));
    EXPECT_FALSE(
        IniFile(dir.Path() + "no such folder" + "/x.002").WriteString(*null::NullBackEnd().Store, "Set", "A", "1"));
}

// A whole section is checked like the changes: a key that would not read back
// as itself, or a value with a line break, refuses the write.
TEST(IniFile, WholeSectionsAreCheckedBeforeTheFileIsTouched)
{
    TempFolder dir;
    const std::string original = "[Pictures]\r\na.jpg=1\r\n";
    IniFile file(dir.Write("s.002", original));
    const IniChange change{"Set", "A", "1"};
    struct Case {
        IniKeyValue bad;
        IniWriteResult result;
    } cases[] = {
        {{"x=y.jpg", "1"}, IniWriteResult::BadKey},
        {{" lead.jpg", "1"}, IniWriteResult::BadKey},
        {{"[s]", "1"}, IniWriteResult::BadKey},
        {{"ok.jpg", "1\r\n[Set]"}, IniWriteResult::LineBreak},
    };
    for (const Case& c : cases) {
        const IniKeyValue entries[] = {{"b.jpg", "1"}, c.bad};
        const IniSectionChange section{"Pictures", entries};
        size_t refused = 99;
        EXPECT_EQ(file.Write(*null::NullBackEnd().Store, std::span(&change, 1), &refused, std::span(&section, 1)),
                  c.result)
            << c.bad.Key;
        EXPECT_EQ(refused, 2u);  // after the one change and the first entry
        EXPECT_EQ(dir.Read("s.002"), original);
    }
}

std::string Utf16Bytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A UTF-16 settings file (either byte order, with its mark) reads whole and
// stays UTF-16 in the same byte order when it is written.
TEST(IniFile, Utf16FilesReadWholeAndStayUtf16)
{
    TempFolder dir;
    for (const bool bigEndian : {false, true}) {
        const std::u16string text = u"[Set]\r\nImageInterval=7\r\n[Pictures]\r\n1=D:\\写真\\夜景.jpg\r\n";
        IniFile file(dir.Write("u.002", Utf16Bytes(text, bigEndian)));
        EXPECT_EQ(file.ReadInteger("Set", "ImageInterval", 0), 7);
        EXPECT_EQ(file.ReadString("Pictures", "1", ""), "D:\\写真\\夜景.jpg");
        ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "Caption", "AddtionalText", "party 🎉"));
        EXPECT_EQ(dir.Read("u.002"), Utf16Bytes(text + u"[Caption]\r\nAddtionalText=party 🎉\r\n", bigEndian));
    }
}

// An 8-bit file keeps its bytes where nothing changed, and becomes UTF-16LE,
// every key kept, only when it must hold a character its code page has not.
TEST(IniFile, AnsiFilesKeepTheirBytesUntilTheyCannot)
{
    TempFolder dir;
    const std::string ansi = "[Set]\r\nScrName=Zo\xEB\r\nImageInterval=7\r\n";
    IniFile file(dir.Write("a.002", ansi), &Windows1252());
    EXPECT_EQ(file.ReadString("Set", "ScrName", ""), "Zoë");
    ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "Set", "ScrName", "Zoë"));
    EXPECT_EQ(dir.Read("a.002"), ansi);
    ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "Caption", "AddtionalText", "café"));
    EXPECT_EQ(dir.Read("a.002"), ansi + "[Caption]\r\nAddtionalText=caf\xE9\r\n");
    ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "Pictures", "1", "C:\\Привет.jpg"));
    EXPECT_EQ(dir.Read("a.002"), Utf16Bytes(u"[Set]\r\nScrName=Zoë\r\nImageInterval=7\r\n[Caption]\r\n"
                                            u"AddtionalText=café\r\n[Pictures]\r\n1=C:\\Привет.jpg\r\n",
                                            false));
}

// Without a code page (Linux): valid UTF-8 that is not plain ASCII is UTF-8
// and stays so; anything else is Windows-1252. Given the system's code page
// (Windows), 8-bit bytes are read in it whatever they look like.
TEST(IniFile, TheCodePageRuleDecidesWhatEightBitBytesMean)
{
    struct Case {
        const char* name;
        std::string bytes;
        const AnsiCodePage* ansi;
        std::string read;
        std::string afterWrite;  // the bytes once "B=é" is added
    } cases[] = {
        {"UTF-8", "[S]\nA=Zoë 夜景\n", nullptr, "Zoë 夜景", "[S]\nA=Zoë 夜景\nB=é\n"},
        {"Windows-1252", "[S]\nA=Zo\xEB\n", nullptr, "Zoë", "[S]\nA=Zo\xEB\nB=\xE9\n"},
        {"ASCII", "[S]\nA=Zoe\n", nullptr, "Zoe", "[S]\nA=Zoe\nB=\xE9\n"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF[S]\nA=\xD0\x96\n", &Windows1252(), "Ж",
         "\xEF\xBB\xBF[S]\nA=\xD0\x96\nB=é\n"},
        {"UTF-8 bytes, system code page", "[S]\nA=\xC3\xAB\n", &Windows1252(), "Ã«", "[S]\nA=\xC3\xAB\nB=\xE9\n"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        IniFile file(dir.Write("c.002", c.bytes), c.ansi);
        EXPECT_EQ(file.ReadString("S", "A", ""), c.read) << c.name;
        ASSERT_TRUE(file.WriteString(*null::NullBackEnd().Store, "S", "B", "é")) << c.name;
        EXPECT_EQ(dir.Read("c.002"), c.afterWrite) << c.name;
    }
}

// Values are limited in characters (UTF-16 code units), never cut inside one.
TEST(IniFile, ValueLimitCountsCharacters)
{
    TempFolder dir;
    const std::string cjk = [] {
        std::string s;
        for (int i = 0; i < 2100; ++i) s += "景";
        return s;
    }();
    IniFile file(dir.Write("l.002", "[S]\nA=" + cjk + "\n"));
    EXPECT_EQ(file.ReadString("S", "A", ""), cjk.substr(0, 2047 * 3));
    EXPECT_TRUE(file.WriteString(*null::NullBackEnd().Store, "S", "B", cjk.substr(0, 2047 * 3)));
    EXPECT_FALSE(file.WriteString(*null::NullBackEnd().Store, "S", "B", cjk.substr(0, 2048 * 3)));
}

TEST(IniValues, BoolAndIntEncodings)
{
    EXPECT_TRUE(ParseBoolValue("1", false));
    EXPECT_TRUE(ParseBoolValue("-1", false));
    EXPECT_TRUE(ParseBoolValue("0x10", false));
    EXPECT_FALSE(ParseBoolValue("0", true));
    EXPECT_TRUE(ParseBoolValue("", true));
    EXPECT_FALSE(ParseBoolValue("", false));
    EXPECT_TRUE(ParseBoolValue("yes", true));
    EXPECT_FALSE(ParseBoolValue("true", false));  // words are not numbers
    EXPECT_EQ(ParseIntValue("0x10", 3), 16);
    EXPECT_EQ(ParseIntValue("ten", 3), 3);
}

}  // namespace
}  // namespace imagesaver
