// A media section's entries as the settings dialog reads and writes them.
#include "settings/media_entries.h"

#include <gtest/gtest.h>

#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

TEST(MediaEntries, KeysAndPathsRoundTrip)
{
    struct Case {
        const char* path;
        std::optional<std::string> key;
    } cases[] = {
        {"C:\\Photos\\", "C:\\Photos\\"},
        {"C:\\a=b\\c==d.jpg", "C:\\a**b\\c****d.jpg"},
        {"/home/ann/x*y.jpg", "/home/ann/x*y.jpg"},
        {"/home/ann/x**y.jpg", std::nullopt},  // would read back as "x=y.jpg"
        {"/home/ann/x*=y.jpg", std::nullopt},  // "x***y.jpg" reads back as "x=*y.jpg"
        {" C:\\lead.jpg", std::nullopt},
        {"C:\\trail.jpg ", std::nullopt},
        {";comment.jpg", std::nullopt},
        {"[C:\\x]", std::nullopt},
        {"C:\\a\nb.jpg", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaKeyOf(c.path), c.key) << c.path;
        if (c.key) {
            EXPECT_EQ(MediaPathOfKey(*c.key), c.path);
        }
    }
    // Every key the file can hold names a path that is written back as that key.
    for (const char* key : {"a***b", "***x", "x***", "a*b", "a****b", "*"})
        EXPECT_EQ(MediaKeyOf(MediaPathOfKey(key)), std::string(key)) << key;
}

TEST(MediaEntries, ReadInFileOrderOnUnlessZero)
{
    testing::TempFolder dir;
    const IniFile file(dir.Write("s.002",
                                 "[Set]\r\nx=1\r\n[Pictures]\r\nC:\\on.jpg=1\r\nC:\\off.jpg=0\r\nC:\\a**b\\= -1 \r\n"
                                 ";C:\\note.jpg=0\r\nC:\\word.jpg=yes\r\nC:\\none.jpg=\r\nC:\\zero.jpg=00\r\n"
                                 "C:\\bare.jpg\r\nc:\\ON.JPG=0\r\n"));
    const std::vector<MediaEntry> expected = {
        {"C:\\on.jpg", true},   {"C:\\off.jpg", false},  {"C:\\a=b\\", true},  {"C:\\word.jpg", true},
        {"C:\\none.jpg", true}, {"C:\\zero.jpg", false}, {"c:\\ON.JPG", true},  // a repeated key reads as its first
    };
    EXPECT_EQ(ReadMediaEntries(file.Snapshot(), "pictures"), expected);
    EXPECT_TRUE(ReadMediaEntries(file.Snapshot(), "Music").empty());
}

}  // namespace
}  // namespace imagesaver
