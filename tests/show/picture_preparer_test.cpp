// Loading on the worker thread: what a preparation composes, what a failed or
// cancelled one leaves behind, and a control that goes while one runs.
#include <gtest/gtest.h>

#include <fstream>

#include "base/files/read_all.h"
#include "platform/null/null_text.h"
#include "show/show_control.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;

class PreparerTest : public ::testing::Test {
protected:
    static void SetUp(ShowControl& show)
    {
        show.SetAutoSize(false);
        show.SetBounds(0, 0, 400, 300);
        show.SetColor(0x000000);
        show.FitLargeImages = true;
        show.CaptionText = "Harbour";
        show.CaptionPosition = 1;
        show.CaptionFont.Color = 0xFFFFFF;
    }

    std::string Bmp(const std::string& name, int32_t w, int32_t h, uint8_t seed)
    {
        const std::string path = folder.Path() + name;
        testkit::WriteBmp(path, NumberedPicture(w, h, seed));
        return path;
    }

    static PicturePreparer::ReadBytes Reader(const std::string& path)
    {
        return [path] { return ReadAll(path); };
    }

    // Prepares `path` on the worker and takes it, as the slide show does.
    static bool Prepare(ShowControl& show, const std::string& path)
    {
        show.PrepareImage(path, Reader(path));
        show.WaitForPreparation();
        const ShowControl::Preparation state = show.PreparationState();
        EXPECT_TRUE(state == ShowControl::Preparation::Loaded || state == ShowControl::Preparation::Failed);
        const bool loaded = show.TakePreparedImage();
        EXPECT_EQ(loaded, state == ShowControl::Preparation::Loaded);
        EXPECT_EQ(show.PreparationState(), ShowControl::Preparation::None);
        return loaded;
    }

    imagesaver::testing::TempFolder folder;
    testkit::TestShowHost host;
    null::NullText text;
    ShowHost withText{host.parent, host.main, host.clock, host.pump, &text};
};

// A sequence of pictures prepared on the worker composes exactly as the same
// sequence loaded on the main thread: fitted, captioned, widened to cover the
// picture before (the previous picture's size travels with the preparation).
TEST_F(PreparerTest, ComposesAsTheMainThreadLoadDoes)
{
    const std::vector<std::string> pictures = {Bmp("wide.bmp", 800, 200, 1), Bmp("small.bmp", 120, 90, 2),
                                               Bmp("tall.bmp", 300, 900, 3), Bmp("exact.bmp", 400, 300, 4)};
    ShowControl direct(withText), prepared(withText);
    SetUp(direct);
    SetUp(prepared);
    for (const std::string& path : pictures) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(direct.LoadImageFile(path));
        ASSERT_TRUE(Prepare(prepared, path));
        ASSERT_TRUE(prepared.Picture().HasGraphic());
        EXPECT_TRUE(*prepared.Picture().Graphic() == *direct.Picture().Graphic());
        EXPECT_EQ(prepared.ImageRect, direct.ImageRect);
        ASSERT_TRUE(prepared.SourcePicture && direct.SourcePicture);
        EXPECT_EQ(prepared.SourcePicture->Width(), direct.SourcePicture->Width());
        EXPECT_EQ(prepared.SourcePicture->Height(), direct.SourcePicture->Height());
    }
}

// A picture that cannot be read or decoded leaves Picture and SourcePicture as
// they were; so does a cancelled preparation, whether or not it had finished.
TEST_F(PreparerTest, FailedAndCancelledPreparationsLeaveThePictureAlone)
{
    ShowControl show(withText);
    SetUp(show);
    ASSERT_TRUE(Prepare(show, Bmp("first.bmp", 200, 150, 5)));
    const Bitmap24 shown = *show.Picture().Graphic();
    const PictureHolder* source = show.SourcePicture.get();
    ASSERT_NE(source, nullptr);

    const std::string broken = folder.Write("broken.bmp", "BM not really");
    EXPECT_FALSE(Prepare(show, broken));
    EXPECT_FALSE(Prepare(show, folder.Path() + "missing.bmp"));
    show.PrepareImage("unreadable.bmp", [] { return std::optional<std::vector<uint8_t>>(); });
    show.WaitForPreparation();
    EXPECT_EQ(show.PreparationState(), ShowControl::Preparation::Failed);
    EXPECT_FALSE(show.TakePreparedImage());
    show.PrepareImage("throws.bmp", []() -> std::optional<std::vector<uint8_t>> { throw std::runtime_error("gone"); });
    show.CancelPreparation();
    EXPECT_EQ(show.PreparationState(), ShowControl::Preparation::None);
    EXPECT_FALSE(show.TakePreparedImage());

    const std::string big = Bmp("big.bmp", 1600, 1200, 6);
    show.PrepareImage(big, Reader(big));
    show.CancelPreparation();
    EXPECT_EQ(show.PreparationState(), ShowControl::Preparation::None);
    EXPECT_TRUE(*show.Picture().Graphic() == shown);
    EXPECT_EQ(show.SourcePicture.get(), source);
}

// A second preparation replaces the first; a control that goes while one
// runs cancels it and waits for its worker.
TEST_F(PreparerTest, TheLatestPreparationWinsAndTheControlCanGoAtAnyTime)
{
    const std::string first = Bmp("first.bmp", 1600, 1200, 7), second = Bmp("second.bmp", 100, 80, 8);
    {
        ShowControl show(withText);
        SetUp(show);
        show.CaptionPosition = 0;
        show.PrepareImage(first, Reader(first));
        show.PrepareImage(second, Reader(second));
        show.WaitForPreparation();
        ASSERT_TRUE(show.TakePreparedImage());
        EXPECT_EQ(show.ImageRect, (Rect{0, 0, 100, 80}));
    }
    for (int i = 0; i < 20; ++i) {
        ShowControl show(withText);
        SetUp(show);
        show.PrepareImage(first, Reader(first));
    }
}

}  // namespace
}  // namespace imagesaver
