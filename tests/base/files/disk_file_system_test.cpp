// Whole files read from the host's disk through the file-system seam: every
// byte as stored, nothing for what cannot be read, paths in the core's form.
#include "base/files/disk_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

TEST(DiskFileSystem, ReadsEveryByteOrNothing)
{
    testing::TempFolder folder;
    const std::string binary("\xFF\xD8\r\n\x1A\0\n\r", 8);  // no text-mode translation, no end at ^Z or NUL
    folder.Write("data.bin", binary);
    folder.Write("empty.bin", "");
    folder.MakeFolder("sub");
    folder.Write("sub/inner.txt", "inner");
    const FileSystem& files = *null::NullBackEnd().Files;
    struct Case {
        std::string path;
        std::optional<std::string> expected;
    } cases[] = {
        {folder.Path() + "data.bin", binary},          {folder.Path() + "empty.bin", ""},
        {folder.Path() + "sub\\inner.txt", "inner"},  // a backslash separates folders on every host
        {folder.Path() + "missing.bin", std::nullopt}, {folder.Path() + "sub", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(c.path);
        const auto text = bytes ? std::optional(std::string(bytes->begin(), bytes->end())) : std::nullopt;
        EXPECT_EQ(text, c.expected) << c.path;
    }
}

// A large picture is held once: read into a buffer of its length, never grown (and copied) on the way.
TEST(DiskFileSystem, ReadsALargeFileIntoABufferOfItsLength)
{
    testing::TempFolder folder;
    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
    folder.Write("large.bin", large);
    const std::optional<std::vector<uint8_t>> bytes = null::NullBackEnd().Files->ReadAll(folder.Path() + "large.bin");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(std::ranges::equal(*bytes, large, [](uint8_t b, char c) { return b == static_cast<uint8_t>(c); }));
    EXPECT_EQ(bytes->capacity(), large.size());
}

}  // namespace
}  // namespace imagesaver
