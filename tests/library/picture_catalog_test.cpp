/*
 * Tests PictureCatalog: the indexes Add hands out, letter case ignored when paths are matched,
 * indexes kept after Remove and given back on re-adding, a list constructor that keeps duplicates,
 * and memory per picture.
 */
#include "library/picture_catalog.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

TEST(PictureCatalog, PathsKeepTheirIndexAndComeBackToIt)
{
    PictureCatalog c(PathStyle::Windows);
    EXPECT_EQ(c.Add("C:\\Photos\\a.jpg"), 0u);
    EXPECT_EQ(c.Add("C:\\Photos\\b.jpg"), 1u);
    // A path that differs only in letter case is already held, so Add returns no index.
    EXPECT_EQ(c.Add("c:\\photos\\A.JPG"), std::nullopt);  // held: letter case ignored
    EXPECT_EQ(c.Add("D:\\c.jpg"), 2u);
    EXPECT_EQ(c.Path(1), "C:\\Photos\\b.jpg");
    const uint64_t before = c.Generation();
    // Remove changes Generation and empties slot 0; Count counts only present pictures.
    c.Remove(0);
    EXPECT_NE(c.Generation(), before);
    EXPECT_FALSE(c.Present(0));
    EXPECT_EQ(c.Count(), 2u);
    EXPECT_EQ(c.Add("C:\\PHOTOS\\a.jpg"), 0u);  // back at its old index
    EXPECT_TRUE(c.Present(0));
    // Slots 0 and 1 lie under this folder and leave, so only D:\c.jpg remains.
    c.RemoveFolder("C:\\Photos\\");
    EXPECT_EQ(c.Count(), 1u);
    EXPECT_EQ(c.Find("d:\\C.jpg"), 2u);
}

TEST(PictureCatalog, AListNamingAPictureTwiceHoldsItTwiceTheFirstFound)
{
    const PictureCatalog c({"a.jpg", "b.jpg", "A.jpg"}, PathStyle::Posix);
    EXPECT_EQ(c.Slots(), 3u);
    // With the Posix style too, a.JPG finds slot 0, so slots 0 and 2 name one picture and only the
    // first is marked first.
    EXPECT_EQ(c.Find("a.JPG"), 0u);
    EXPECT_TRUE(c.IsFirstOfPath(0));
    EXPECT_FALSE(c.IsFirstOfPath(2));
}

// The show's memory grows by little more than a picture's name: a folder's
// path is kept once for all its pictures.
TEST(PictureCatalog, AHundredThousandPicturesTakeUnderFortyBytesEachBesidesTheirNames)
{
    PictureCatalog c(PathStyle::Posix);
    size_t names = 0;
    for (int folder = 0; folder < 1000; ++folder) {
        for (int i = 0; i < 100; ++i) {
            const std::string name = "IMG_" + std::to_string(folder * 100 + i) + ".jpg";
            names += name.size();
            c.Add("/home/someone/Pictures/Holidays/" + std::to_string(folder) + "/" + name);
        }
    }
    ASSERT_EQ(c.Count(), 100'000u);
    // A thousand folders of a hundred pictures each; the bound allows the names' bytes plus 40
    // bytes per picture.
    EXPECT_LT(c.HeapBytes(), names + 100'000 * 40);
    EXPECT_EQ(c.Find("/home/someone/Pictures/Holidays/999/IMG_99999.jpg"), 99'999u);
}

}  // namespace
}  // namespace imagesaver
