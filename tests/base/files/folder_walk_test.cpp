// A picture library's folders on the real disk: depth first in name order,
// what a person never sees left out, and a link back up the tree walked once.
#include "base/files/folder_walk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files/paths.h"
#include "platform/null/null_back_end.h"
#include "settings/media_lists.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

// Every file visited, as a path below the root with "/" between folders.
std::vector<std::string> Walked(const FileSystem& fs, const std::string& root, bool deep)
{
    // Each file is recorded as its folder's path with the root cut off, plus the file name, so the
    // expected lists compare the same on any host.
    std::vector<std::string> seen;
    WalkFolders(fs, root, deep, [&](const std::string& folder, std::vector<DirEntry>& files) {
        // This assumes every folder handed to the callback begins with the root text exactly as it
        // was passed in.
        std::string below = folder.substr(root.size());
        for (char& c : below)
            if (c == '\\') c = '/';
        for (const DirEntry& file : files) seen.push_back(below + file.Name);
        // Returning true lets the walk go on to the next folder.
        return true;
    });
    return seen;
}

class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hidden, recycle-bin and "@eaDir" folders sit beside the real ones, and ".thumbnails" is
        // nested two levels down. Each of them holds a picture that the walk must not report.
        for (const char* folder :
             {"2023/summer", "2023/Autumn", "2022", ".hidden", "$RECYCLE.BIN", "@eaDir", "2023/summer/.thumbnails"})
            dir.MakeFolder(folder);
        for (const char* file :
             {"top.jpg", "2023/b.jpg", "2023/summer/sea.jpg", "2023/Autumn/leaf.jpg", "2022/x.png",
              ".hidden/secret.jpg", "$RECYCLE.BIN/old.jpg", "@eaDir/thumb.jpg", "2023/summer/.thumbnails/t.jpg"})
            dir.Write(file, "x");
    }

    TempFolder dir;
    const FileSystem& fs = *null::NullBackEnd().Files;
};

TEST_F(FolderWalk, DepthFirstInNameOrderLeavingOutHiddenAndHousekeepingFolders)
{
    // The root's own files come before any subfolder, and subfolders follow in name order: 2022,
    // then 2023, whose b.jpg precedes Autumn and summer. Both ASCII and case-blind ordering put
    // "Autumn" before "summer".
    EXPECT_EQ(Walked(fs, dir.Path(), true), (std::vector<std::string>{"top.jpg", "2022/x.png", "2023/b.jpg",
                                                                      "2023/Autumn/leaf.jpg", "2023/summer/sea.jpg"}));
    // When the walk is not deep, only the root's files are visited.
    EXPECT_EQ(Walked(fs, dir.Path(), false), std::vector<std::string>{"top.jpg"});
    // A root the user names is walked even where it would be left out below.
    EXPECT_EQ(Walked(fs, WithTrailingSeparator(dir.Path() + "@eaDir", fs.Style()), true),
              std::vector<std::string>{"thumb.jpg"});
}

TEST_F(FolderWalk, ListingGivesSizesAndTimes)
{
    dir.Write("sized.jpg", "12345");
    for (const DirEntry& e : fs.ListFolder(dir.Path())) {
        if (e.Name != "sized.jpg") continue;
        EXPECT_EQ(e.Size, 5u);
        // Modified is in seconds since 1970, so any file written now is well past 1,600,000,000.
        EXPECT_GT(e.Modified, 1'600'000'000);
        return;
    }
    ADD_FAILURE() << "sized.jpg not listed";
}

#ifndef _WIN32
TEST_F(FolderWalk, ALinkBackUpTheTreeIsWalkedOnce)
{
    // This link points back at the root, so following it blindly would revisit the whole tree
    // forever.
    std::filesystem::create_directory_symlink(dir.Path(), dir.Path() + "2023/summer/loop");
    // This link makes 2022 reachable under two names. Its x.png must appear under only one of
    // them.
    std::filesystem::create_directory_symlink(dir.Path() + "2022", dir.Path() + "2023/again");
    const std::vector<std::string> walked = Walked(fs, dir.Path(), true);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "top.jpg"), 1);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), "2022/x.png") +
                  std::count(walked.begin(), walked.end(), "2023/again/x.png"),
              1);
}
#endif

TEST_F(FolderWalk, SubfoldersJoinAPictureFolderOnlyWhenAsked)
{
    for (bool deep : {false, true}) {
        MediaList pictures;
        ListedPaths listed;
        AddPictureFolder(dir.Path(), pictures, listed, fs, {}, deep);
        // With subfolders, every visible picture counts: 5. Without them, only top.jpg counts.
        EXPECT_EQ(pictures.size(), deep ? 5u : 1u);
        // top.jpg comes first in both cases because the root's files are listed before its
        // subfolders.
        EXPECT_EQ(pictures.front(), dir.Path() + "top.jpg");
    }
}

}  // namespace
}  // namespace imagesaver
