/*
 * Tests the path helpers that split a path into folder, file name, base name and extension under a
 * given path style. Under the Posix style both "/" and "\" act as separators, while the Windows
 * style splits only at "\" and after a drive colon. The tests also check case-blind wildcard
 * matching of "*" and "?" against a whole name.
 */
#include "base/files/paths.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// The base name ends where the extension's text first occurs, not at the last dot. In
// "my.screen.scr", ".scr" first matches inside ".screen" at index 2, leaving "my".
TEST(BaseFileName, CutsBeforeTheFirstOccurrenceOfTheExtension)
{
    struct Case {
        const char* path;
        PathStyle style;
        const char* base;
    } cases[] = {
        {"C:\\Savers\\Pictures of Rome.scr", PathStyle::Windows, "Pictures of Rome"},
        {"C:\\Savers\\my.screen.scr", PathStyle::Windows, "my"},
        {"C:\\Savers\\PICTUR~1.SCR", PathStyle::Windows, "PICTUR~1"},
        {"C:\\Savers\\noext", PathStyle::Windows, "noext"},
        {"C:name.scr", PathStyle::Windows, "name"},
        {"C:\\a.b\\file", PathStyle::Windows, "file"},
        {"C:\\x\\a.SCR.scr", PathStyle::Windows, "a.SCR"},  // the extension text is found with its case
        {"/home/me/savers/Rome.scr", PathStyle::Posix, "Rome"},
        {"/home/me/a:b.scr", PathStyle::Posix, "a:b"},
        {"dir\\sub\\x.scr", PathStyle::Posix, "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseFileName(c.path, c.style), c.base) << c.path;
}

TEST(FileNamePart, SplitsAtSeparatorsOfTheStyle)
{
    EXPECT_EQ(FileNamePart("D:\\Old\\sunset.jpg", PathStyle::Windows), "sunset.jpg");
    EXPECT_EQ(FileNamePart("D:sunset.jpg", PathStyle::Windows), "sunset.jpg");
    // The Windows style does not split at "/", so the whole text is the file name.
    EXPECT_EQ(FileNamePart("a/b.jpg", PathStyle::Windows), "a/b.jpg");
    EXPECT_EQ(FileNamePart("D:\\Old\\sunset.jpg", PathStyle::Posix), "sunset.jpg");
    EXPECT_EQ(FileNamePart("/pics/a.jpg", PathStyle::Posix), "a.jpg");
    EXPECT_EQ(FolderPart("C:\\Savers\\x.scr", PathStyle::Windows), "C:\\Savers\\");
    // A path with no separator has an empty folder part, not ".".
    EXPECT_EQ(FolderPart("x.scr", PathStyle::Windows), "");
}

// The one extension helper: from the file name's last dot, never from a folder's.
TEST(ExtensionPart, TakesTheFileNamesLastDot)
{
    struct Case {
        const char* Path;
        PathStyle Style;
        const char* Extension;
        const char* Upper;
    };
    const Case cases[] = {
        {"a.MP3", PathStyle::Windows, ".MP3", ".MP3"},
        {"dir.x\\file", PathStyle::Windows, "", ""},
        {"C:\\a.b\\file", PathStyle::Posix, "", ""},
        {"C:pic.jpg", PathStyle::Windows, ".jpg", ".JPG"},
        {"noext", PathStyle::Posix, "", ""},
        {"/home/me/my.photos/IMG_1.jpeg", PathStyle::Posix, ".jpeg", ".JPEG"},
        {"archive.tar.gz", PathStyle::Posix, ".gz", ".GZ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionPart(c.Path, c.Style), c.Extension) << c.Path;
        // UpperExtension takes no style, yet it agrees with the Windows and Posix cases here,
        // upper-casing whatever ExtensionPart finds.
        EXPECT_EQ(UpperExtension(c.Path), c.Upper) << c.Path;
    }
}

TEST(WildcardMatch, MatchesStarAndQuestionMarkIgnoringCase)
{
    EXPECT_TRUE(WildcardMatch("photo.JPG", "*.jpg"));
    EXPECT_TRUE(WildcardMatch("Pictures of Rome.002", "PICTUR*.002"));
    EXPECT_TRUE(WildcardMatch("a.b.c", "*.c"));
    EXPECT_TRUE(WildcardMatch("abc", "a?c"));
    // A lone "*" matches the empty name.
    EXPECT_TRUE(WildcardMatch("", "*"));
    EXPECT_FALSE(WildcardMatch("photo.jpeg", "*.jpg"));
    EXPECT_FALSE(WildcardMatch("ab", "a?c"));
    // The pattern must cover the whole name: a trailing ".bak" makes "*.002" fail.
    EXPECT_FALSE(WildcardMatch("x.002.bak", "*.002"));
}

}  // namespace
}  // namespace imagesaver
