#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include "platform/host.h"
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
    ASSERT_TRUE(file.WriteString(HostFileStore(), "Set", "A", "1"));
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
    EXPECT_FALSE(IniFile(folderInPlace).WriteString(HostFileStore(), "Set", "A", "1"));
    EXPECT_FALSE(IniFile(dir.Path() + "no such folder" + "/x.002").WriteString(HostFileStore(), "Set", "A", "1"));
}

// A UTF-16 settings file (either byte order, with its mark) reads as 8-bit
// text; a character beyond Latin-1 reads as "?".
TEST(IniFile, ReadsUtf16Files)
{
    auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : text) {
            const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    TempFolder dir;
    for (const bool bigEndian : {false, true}) {
        IniFile file(dir.Write(
            "u.002", utf16(u"[Set]\r\nImageInterval=7\r\n[Caption]\r\nAddtionalText=Caf\u00e9 \u20ac\r\n", bigEndian)));
        EXPECT_EQ(file.ReadInteger("Set", "ImageInterval", 0), 7);
        EXPECT_EQ(file.ReadString("Caption", "AddtionalText", ""), "Caf\xe9 ?");
    }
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
