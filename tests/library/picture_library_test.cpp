// The library over a real folder tree and a real index in a temporary cache:
// what a first run finds, what later runs take from the index and the disk,
// the play history across runs, and an index that cannot be used.
#include "library/picture_library.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "library/picture_index.h"
#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

// Each test gets a picture tree and an empty cache folder; the index file lives in the cache, and
// libraries share one file system and the test timers.
class PictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five pictures in three folders; notes.txt is not a picture, and the expected lists leave
        // it out.
        pictures.MakeFolder("2023/x");
        for (const char* file : {"a.jpg", "b.png", "notes.txt", "2023/c.jpg", "2023/d.jpg", "2023/x/e.webp"})
            pictures.Write(file, "x");
    }

    // A run of the library until its walk has ended.
    std::unique_ptr<PictureLibrary> Run(bool recordPlays = true, std::vector<std::string> entries = {})
    {
        // With no entries given, the whole picture folder is the one entry.
        if (entries.empty()) entries = {pictures.Path()};
        LibrarySources sources{entries, true, {}};
        auto library = std::make_unique<PictureLibrary>(fs, timers, sources, LibraryOptions{indexPath, recordPlays});
        // TakeHandedOver is called until Settled; the 30-second deadline makes a stalled walk fail
        // the EXPECT below instead of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!library->Settled() && std::chrono::steady_clock::now() < deadline) {
            library->TakeHandedOver();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(library->Settled());
        return library;
    }

    // Paths in slot order, with the picture folder's path cut off and backslashes turned into
    // slashes, so expectations read the same under either path style.
    std::vector<std::string> Present(const PictureCatalog& c)
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < c.Slots(); ++i)
            if (c.Present(i)) names.push_back(c.Path(i).substr(pictures.Path().size()));
        for (std::string& name : names)
            for (char& ch : name)
                if (ch == '\\') ch = '/';
        return names;
    }

    // pictures and cache are declared before indexPath, which is built from cache.Path(); clock
    // comes before timers, which takes it.
    TempFolder pictures, cache;
    std::string indexPath = cache.Path() + "saver.db";
    const FileSystem& fs = *null::NullBackEnd().Files;
    testkit::TestClock clock;
    testkit::TestTimers timers{clock};
};

TEST_F(PictureLibraryTest, LaterRunsStartFromTheIndexAndFollowTheDisk)
{
    const std::vector<std::string> all = {"a.jpg", "b.png", "2023/c.jpg", "2023/d.jpg", "2023/x/e.webp"};
    {
        const auto first = Run();
        // Nothing is in the index yet, so all five come from the walk and count as added.
        EXPECT_EQ(Present(first->Catalog()), all);
        EXPECT_TRUE(first->Report().UsedIndex) << first->Report().IndexProblem;
        EXPECT_EQ(first->Report().Added, 5u);
    }
    {
        const auto unchanged = Run();
        EXPECT_EQ(Present(unchanged->Catalog()), all);
        // A run over an unchanged tree adds and removes nothing.
        EXPECT_EQ(unchanged->Report().Added + unchanged->Report().Removed, 0u);
    }
    // b.png and the folder holding e.webp go and new.jpg comes, so the next run removes 2 and adds
    // 1.
    std::filesystem::remove(std::filesystem::u8path(pictures.Path() + "b.png"));
    std::filesystem::remove_all(std::filesystem::u8path(pictures.Path() + "2023/x"));
    pictures.Write("2023/new.jpg", "x");
    const auto changed = Run();
    EXPECT_EQ(Present(changed->Catalog()),
              (std::vector<std::string>{"a.jpg", "2023/c.jpg", "2023/d.jpg", "2023/new.jpg"}));
    EXPECT_EQ(changed->Report().Added, 1u);
    EXPECT_EQ(changed->Report().Removed, 2u);
}

// A folder no longer named leaves, but a picture of it named outright stays.
TEST_F(PictureLibraryTest, APictureNamedOutrightOutlivesItsFolderEntry)
{
    Run();
    // The first run indexed the whole folder; this run names only a.jpg, so the other four leave.
    const auto named = Run(true, {pictures.Path() + "a.jpg"});
    EXPECT_EQ(Present(named->Catalog()), std::vector<std::string>{"a.jpg"});
}

TEST_F(PictureLibraryTest, TheRoundAndThePictureShownLastOutliveTheRun)
{
    // The folder path's own last character is used as the separator, so sub is written in the same
    // style as pictures.Path().
    const std::string sub = pictures.Path() + "2023" + pictures.Path().back();
    {
        const auto first = Run();
        // Three pictures are dealt, but only c.jpg and d.jpg are then shown.
        for (const std::string& path : {sub + "c.jpg", sub + "d.jpg", pictures.Path() + "a.jpg"})
            first->Dealt(*first->Catalog().Find(path));
        first->Shown(*first->Catalog().Find(sub + "c.jpg"));
        first->Shown(*first->Catalog().Find(sub + "d.jpg"));  // a.jpg was prepared but never shown
    }
    {
        // Run(false) turns recording of plays off, so b.png's deal and show must leave no trace.
        const auto preview = Run(false);
        const uint32_t b = *preview->Catalog().Find(pictures.Path() + "b.png");
        preview->Dealt(b);
        preview->Shown(b);  // the preview records nothing
    }
    const auto second = Run();
    const PictureCatalog& catalog = second->Catalog();
    std::vector<std::string> dealt;
    for (uint32_t i = 0; i < catalog.Slots(); ++i)
        if (second->DealtThisRound(i)) dealt.push_back(catalog.Path(i));
    // Only the two shown pictures count as dealt in the next run: a.jpg was never shown and b.png
    // was dealt by the run that records nothing.
    EXPECT_EQ(dealt.size(), 2u);
    ASSERT_TRUE(second->LastDealt());
    EXPECT_EQ(catalog.Path(*second->LastDealt()), sub + "d.jpg");
    // NewRound clears the round, so even the last picture dealt counts as not dealt.
    second->NewRound();
    EXPECT_FALSE(second->DealtThisRound(*second->LastDealt()));
}

// What captions read from a picture is kept in the index, from any thread.
TEST_F(PictureLibraryTest, MetadataReadForCaptionsIsKeptInTheIndex)
{
    PictureMetadata metadata;
    metadata.Title = "Evening walk";
    metadata.Taken = TakenTime{2023, 3, 14, 9, 26, 53};
    const std::string path = pictures.Path() + "a.jpg";
    {
        const auto library = Run();
        // Keep runs on another thread, joined before the library is destroyed at the end of the
        // block.
        std::thread([&] { library->Keep(path, metadata); }).join();
    }
    // The index is opened after the library is gone, so the metadata must be in the file.
    const std::unique_ptr<PictureIndex> index = PictureIndex::Open(indexPath);
    ASSERT_TRUE(index);
    const std::optional<PictureMetadata> kept = index->StoredMetadata(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Title, "Evening walk");
    EXPECT_EQ(kept->Taken, metadata.Taken);
}

TEST_F(PictureLibraryTest, AnIndexThatIsNoDatabaseIsSetAsideAndMadeAnew)
{
    // 5000 bytes of z are no database; the library moves them unchanged to saver.db.bad and makes
    // a new index, so UsedIndex stays true.
    cache.Write("saver.db", std::string(5000, 'z'));
    const auto library = Run();
    EXPECT_EQ(Present(library->Catalog()).size(), 5u);
    EXPECT_TRUE(library->Report().UsedIndex) << library->Report().IndexProblem;
    EXPECT_EQ(cache.Read("saver.db.bad"), std::string(5000, 'z'));
}

// The show goes on from the disk, and the file is left as it was.
TEST_F(PictureLibraryTest, AnIndexThatCannotBeUsedIsPassedBy)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    // Only the locked case leaves holder open, holding an exclusive transaction through the run;
    // the loop rolls it back and closes it afterwards.
    sqlite3* holder = nullptr;
    const std::vector<Case> cases = {
        {"newer",
         [&] {
             Run();
             sqlite3_open(indexPath.c_str(), &holder);
             // Sets the file's user_version to 99, the state this case calls newer.
             sqlite3_exec(holder, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
             holder = nullptr;
         }},
        {"locked",
         [&] {
             Run();
             sqlite3_open(indexPath.c_str(), &holder);
             sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE state SET value=value",
                          nullptr, nullptr, nullptr);
         }},
        {"a folder", [&] { std::filesystem::create_directories(std::filesystem::u8path(indexPath)); }},
        {"no folder can be made for it",
         [&] {
             // A plain file named file stands where the index's folder would have to be made.
             cache.Write("file", "x");
             indexPath = cache.Path() + "file/saver.db";
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own file name; the last case then moves indexPath under the plain
        // file.
        indexPath = cache.Path() + c.name + ".db";
        c.spoil();
        const auto library = Run();
        EXPECT_EQ(Present(library->Catalog()).size(), 5u) << c.name;
        // Every case still shows all five pictures and gives a reason for passing the index by.
        EXPECT_FALSE(library->Report().IndexProblem.empty()) << c.name;
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
            holder = nullptr;
        }
    }
}

// The preview and the full screen, or two monitors' shows, at once.
TEST_F(PictureLibraryTest, TwoShowsShareOneIndex)
{
    LibrarySources sources{{pictures.Path()}, true, {}};
    // One library records plays and the other does not; both open the same index file and are
    // polled in turn until both settle.
    PictureLibrary one(fs, timers, sources, LibraryOptions{indexPath, true});
    PictureLibrary two(fs, timers, sources, LibraryOptions{indexPath, false});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(one.Settled() && two.Settled()) && std::chrono::steady_clock::now() < deadline) {
        one.TakeHandedOver();
        two.TakeHandedOver();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (const PictureLibrary* library : {&one, &two}) {
        EXPECT_EQ(Present(library->Catalog()).size(), 5u);
        EXPECT_EQ(library->Report().IndexProblem, "");
    }
}

// With true, letter case is ignored and the name starts lowercased; with false, one file name in
// two folders gives two index names; each starts with the file name before the dot and a dash.
TEST(IndexFileName, OneIndexPerSettingsFile)
{
    EXPECT_EQ(IndexFileName("C:\\Savers\\Holiday.002", true), IndexFileName("c:\\savers\\HOLIDAY.002", true));
    EXPECT_NE(IndexFileName("/a/Holiday.002", false), IndexFileName("/b/Holiday.002", false));
    EXPECT_EQ(IndexFileName("/a/Holiday.002", false).substr(0, 8), "Holiday-");
    EXPECT_EQ(IndexFileName("C:\\Savers\\Holiday.002", true).substr(0, 8), "holiday-");
}

}  // namespace
}  // namespace imagesaver
