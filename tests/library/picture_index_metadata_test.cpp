// A picture's metadata kept in the index: read back as recorded, forgotten
// when the picture's file changes, and refused for a picture not indexed.
#include <gtest/gtest.h>

#include "library/picture_index.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

class PictureIndexMetadataTest : public ::testing::Test {
protected:
    // Both pictures are indexed under folder before each test; changing a.jpg's first number from
    // 10 to 11 is what ForgetsItWhenTheFileChanges uses as a changed file.
    void SetUp() override { index->UpdateFolder(folder, 0, {{"a.jpg", 10, 100}, {"b.jpg", 20, 200}}); }

    testing::TempFolder cache;
    // cache is declared first, so its folder exists when index opens a file in it.
    std::unique_ptr<PictureIndex> index = PictureIndex::Open(cache.Path() + "saver.db");
    const std::string folder = "/pictures/";
};

// Location is compared only when both records hold one; the ASSERT returns early when just one
// does.
void ExpectSame(const PictureMetadata& got, const PictureMetadata& expected)
{
    EXPECT_EQ(got.Taken, expected.Taken);
    EXPECT_EQ(got.Title, expected.Title);
    EXPECT_EQ(got.Description, expected.Description);
    EXPECT_EQ(got.Camera, expected.Camera);
    ASSERT_EQ(got.Location.has_value(), expected.Location.has_value());
    if (!got.Location) return;
    EXPECT_DOUBLE_EQ(got.Location->Latitude, expected.Location->Latitude);
    EXPECT_DOUBLE_EQ(got.Location->Longitude, expected.Location->Longitude);
}

TEST_F(PictureIndexMetadataTest, KeepsWhatWasReadAndWhatWasNot)
{
    const PictureMetadata full{TakenTime{2023, 3, 14, 9, 26, 53}, "Evening walk", "On the Champ de Mars",
                               "Canon EOS R6", GeoPoint{-33.8568, 151.2153}};
    const PictureMetadata empty;
    EXPECT_FALSE(index->StoredMetadata(folder + "a.jpg"));  // not read yet
    ASSERT_TRUE(index->RecordMetadata(folder + "a.jpg", full));
    ASSERT_TRUE(index->RecordMetadata(folder + "b.jpg", empty));

    // A second index opened on the same file reads both records, so they were written to the file
    // and not only held in memory.
    const std::unique_ptr<PictureIndex> reopened = PictureIndex::Open(cache.Path() + "saver.db");
    const auto a = reopened->StoredMetadata(folder + "a.jpg");
    const auto b = reopened->StoredMetadata(folder + "b.jpg");
    // An empty record still counts as read, unlike a picture never recorded.
    ASSERT_TRUE(a && b);  // a picture with no metadata was still read
    ExpectSame(*a, full);
    ExpectSame(*b, empty);
}

TEST_F(PictureIndexMetadataTest, ForgetsItWhenTheFileChanges)
{
    ASSERT_TRUE(index->RecordMetadata(folder + "a.jpg", {TakenTime{2020, 1, 2, 3, 4, 5}, "Title", "", "", {}}));
    ASSERT_TRUE(index->RecordMetadata(folder + "b.jpg", {{}, "Kept", "", "", {}}));
    // Only a.jpg's first number changes, so only a.jpg's metadata is dropped.
    index->UpdateFolder(folder, 0, {{"a.jpg", 11, 100}, {"b.jpg", 20, 200}});
    EXPECT_FALSE(index->StoredMetadata(folder + "a.jpg"));
    const auto b = index->StoredMetadata(folder + "b.jpg");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Title, "Kept");
}

TEST_F(PictureIndexMetadataTest, RefusesAPictureNotIndexed)
{
    // c.jpg is not in the indexed folder and /elsewhere/ was never indexed, so both are refused.
    EXPECT_FALSE(index->RecordMetadata(folder + "c.jpg", {{}, "Title", "", "", {}}));
    EXPECT_FALSE(index->RecordMetadata("/elsewhere/a.jpg", {{}, "Title", "", "", {}}));
    EXPECT_FALSE(index->StoredMetadata(folder + "c.jpg"));
}

}  // namespace
}  // namespace imagesaver
