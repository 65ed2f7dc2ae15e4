/*
 * Tests WindowsApiPath, which leaves paths of up to kPlainPathLimit UTF-16 units as they are.
 * Longer absolute paths are rewritten into the "\\?\" extended form. In that rewrite "/" becomes
 * "\", "." and ".." parts are resolved, and doubled separators collapse. Relative, drive-relative
 * and already prefixed paths are never rewritten, whatever their length.
 */
#include "base/files/windows_path.h"

#include <gtest/gtest.h>

#include "base/unicode.h"

namespace imagesaver {
namespace {

// A folder name of `units` UTF-16 units: "夜" takes one, so CJK names count as Windows counts them.
std::string Part(size_t units, const char* unit = "a")
{
    std::string part;
    for (size_t i = 0; i < units; ++i) part += unit;
    return part;
}

TEST(WindowsApiPath, ShortAndRelativePathsStayAsTheyAre)
{
    // "C:\" is 3 units, so this path is exactly at the limit. The next assertion confirms the
    // count before the path is used.
    const std::string atLimit = "C:\\" + Part(kPlainPathLimit - 3);
    ASSERT_EQ(Utf16Length(atLimit), kPlainPathLimit);
    const char* const cases[] = {"C:\\Pictures\\夜景.jpg",
                                 "C:/Pictures/./a/../b.jpg",
                                 "\\\\server\\share\\a.jpg",
                                 "relative\\a.jpg",
                                 "a.jpg",
                                 "",
                                 "C:a.jpg",
                                 "\\\\?\\C:\\x",
                                 "\\\\.\\pipe\\x"};
    for (const char* path : cases) EXPECT_EQ(WindowsApiPath(path), path) << path;
    EXPECT_EQ(WindowsApiPath(atLimit), atLimit);
    // Long, but relative or prefixed already: nothing to add.
    const std::string tail = Part(300);
    // The heads are none, a root-relative "\", a drive-relative "C:", and an already extended
    // prefix. None of them gains a prefix.
    for (const std::string head : {"", "\\", "C:", "\\\\?\\C:\\"})
        EXPECT_EQ(WindowsApiPath(head + tail), head + tail) << head;
}

TEST(WindowsApiPath, LongAbsolutePathsTakeTheExtendedForm)
{
    // 100 ASCII, Cyrillic and CJK characters each take 100 UTF-16 units, so the length counted is
    // in units, not in UTF-8 bytes.
    const std::string a = Part(100), b = Part(100, "б"), c = Part(100, "夜");
    struct Case {
        std::string path, expected;
    } cases[] = {
        {"C:\\" + a + "\\" + b + "\\" + c + ".jpg", "\\\\?\\C:\\" + a + "\\" + b + "\\" + c + ".jpg"},
        {"d:/" + a + "/" + b + "/" + c, "\\\\?\\d:\\" + a + "\\" + b + "\\" + c},
        {"C:\\" + a + "\\\\.\\x\\..\\" + b + "\\" + c + "\\", "\\\\?\\C:\\" + a + "\\" + b + "\\" + c + "\\"},
        {"C:\\..\\..\\" + a + "\\" + b + "\\" + c, "\\\\?\\C:\\" + a + "\\" + b + "\\" + c},
        {"\\\\server\\share\\" + a + "\\" + b + "\\" + c, "\\\\?\\UNC\\server\\share\\" + a + "\\" + b + "\\" + c},
        {"//server/share/../" + a + "/" + b + "/" + c, "\\\\?\\UNC\\server\\share\\" + a + "\\" + b + "\\" + c},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowsApiPath(c.path), c.expected) << c.path;
    // Just over the limit.
    const std::string over = "C:\\" + Part(kPlainPathLimit - 2);
    EXPECT_EQ(WindowsApiPath(over), "\\\\?\\" + over);
}

}  // namespace
}  // namespace imagesaver
