/*
 * Implements the show control's setters, its sizing, repaint scheduling and picture loading, and
 * its entry for painting. Setters store a value and call Repaint when the change can show. Repaint
 * marks the whole control for recomposition and invalidates its rectangle on the parent, and the
 * drawing comes later through HandlePaint. While painting_ is set, setters skip Repaint. Loads run
 * through PictureLoader on a snapshot from LoaderSettings, either on this thread or on the
 * preparer's worker.
 */
#include "show/show_control.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "base/random.h"
#include "graphics/colour.h"
#include "show/frame_pacer.h"

namespace imagesaver {

Bgr ControlParent::ColorToBgr(int32_t color) const { return DefaultColourToBgr(color); }

ShowControl::ShowControl(ShowHost host) : host_(host)
{
    // Both holders call back into this control; the destructor clears the callbacks.
    picture_.OnChange = [this] { PictureChanged(); };
    bgPicture_.OnChange = [this] { BgPictureChanged(); };
    width_ = 100;
    height_ = 100;
}

ShowControl::~ShowControl()
{
    // Set first so that PictureChanged ignores changes made during teardown; the preparer is
    // dropped before the frame workers are waited for.
    destroying_ = true;
    preparer_.reset();
    if (pacer_) {
        pacer_->Terminate();
        // Terminate only asks the pacer to stop; this blocks on the main thread until pacer_ has
        // been cleared.
        host_.Main.WaitUntil([this] { return pacer_ == nullptr; });
    }
    WaitForWorkers();
    picture_.OnChange = nullptr;
    bgPicture_.OnChange = nullptr;
}

void ShowControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    // The old rectangle is invalidated before the change and the new one after it, so the parent
    // repaints both the area left uncovered and the new area.
    if (!painting_) host_.Parent.InvalidateRect({left_, top_, left_ + width_, top_ + height_});
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    composeAll_ = true;
    if (!painting_) host_.Parent.InvalidateRect({left_, top_, left_ + width_, top_ + height_});
    // Only a change of size recomputes the display rectangle; a pure move keeps it.
    if (resized) Resized();
}

void ShowControl::Resized()
{
    if (!picture_.HasGraphic()) return;
    UpdateDisplayRect();
    // Until a screen bitmap has been composed there is nothing to repaint.
    if (!screenBitmap_.Empty() && !painting_) Repaint();
}

void ShowControl::SetColor(int32_t color)
{
    if (color == color_) return;
    color_ = color;
    // The colour shows even without a picture, so the only condition is painting_.
    if (!painting_) Repaint();
}

void ShowControl::SetBgMode(BackgroundMode mode)
{
    if (mode == bgMode_) return;
    bgMode_ = mode;
    if (bgPicture_.HasGraphic() && !painting_) Repaint();
}

void ShowControl::SetCenter(bool value)
{
    if (value == center_) return;
    center_ = value;
    if (!picture_.HasGraphic()) return;
    UpdateDisplayRect();
    if (!screenBitmap_.Empty() && !painting_) Repaint();
}

void ShowControl::SetStretch(bool value)
{
    if (value == stretch_) return;
    stretch_ = value;
    if (!screenBitmap_.Empty() && !painting_) Repaint();
}

void ShowControl::SetStretchFine(bool value)
{
    if (value == stretchFine_) return;
    stretchFine_ = value;
    if (!screenBitmap_.Empty() && !painting_) Repaint();
}

// The clamp comes before narrowing, so 0 becomes 1 and 70000 becomes 100 instead of wrapping.
void ShowControl::SetStep(int32_t value) { step_ = static_cast<uint16_t>(std::clamp(value, 1, 100)); }

void ShowControl::SetAutoSize(bool value)
{
    if (value == autoSize_) return;
    autoSize_ = value;
    // Turning auto-size on fits the control at once; turning it off keeps the current size.
    if (value) SizeToPicture();
}

void ShowControl::PictureChanged()
{
    if (destroying_) return;
    if (picture_.HasGraphic() && autoSize_) SizeToPicture();
    if (OnChange) OnChange(*this);
}

void ShowControl::SizeToPicture()
{
    // Only an unaligned control follows its picture, and its position is kept.
    if (picture_.HasGraphic() && Align == Alignment::None) SetBounds(left_, top_, picture_.Width(), picture_.Height());
}

void ShowControl::BgPictureChanged()
{
    if (bgMode_ != BackgroundMode::None && !painting_) Repaint();
}

void ShowControl::Repaint()
{
    composeAll_ = true;
    // This only schedules the repaint; Refresh adds UpdateNow to have it done at once.
    host_.Parent.InvalidateRect({left_, top_, left_ + width_, top_ + height_});
}

void ShowControl::Refresh()
{
    Repaint();
    host_.Parent.UpdateNow();
}

PictureLoader::Settings ShowControl::LoaderSettings() const
{
    // FollowsPicture repeats SizeToPicture's test, and the caption colour is converted through the
    // parent at the time of the call.
    return {
        .Color = ColorPixels(),
        .FollowsPicture = autoSize_ && Align == Alignment::None,
        .ComposeOnLoad = ComposeOnLoad,
        .FitLargeImages = FitLargeImages,
        .StretchSmallImages = StretchSmallImages,
        .PreviewMode = PreviewMode,
        .RandomPlacement = RandomPlacement,
        .BackgroundFill = BackgroundFill,
        .BackgroundImage = BackgroundImage.get(),
        .Caption = {.Text = CaptionText,
                    .FromFile = CaptionFromFile,
                    .TextFont = CaptionFont,
                    .Color = host_.Parent.ColorToBgr(CaptionFont.Color),
                    .Position = CaptionPosition,
                    .X = CaptionX,
                    .Y = CaptionY},
        .Text = host_.Text,
        .Pictures = host_.Pictures,
    };
}

PictureLoader ShowControl::Loader()
{
    return PictureLoader(LoaderSettings(), {.Picture = picture_,
                                            .ImageRect = ImageRect,
                                            .SourcePicture = SourcePicture,
                                            .Width = width_,
                                            .Height = height_});
}

void ShowControl::PrepareImage(const std::string& fileName, PicturePreparer::ReadBytes read)
{
    CancelPreparation();
    if (!preparer_) preparer_ = std::make_unique<PicturePreparer>(host_.Clock, ThreadPriority::BelowNormal);
    // The generator that places a picture at random is the preparation's own, seeded from the process's.
    const auto seed =
        RandomPlacement ? static_cast<uint32_t>(ProcessRandom().Random(std::numeric_limits<int32_t>::max())) : 0u;
    // SourcePicture moves into the request and stays with the preparation until TakePreparedImage
    // or CancelPreparation hands it back.
    preparer_->Begin({.FileName = fileName,
                      .Read = std::move(read),
                      .Settings = LoaderSettings(),
                      .Width = width_,
                      .Height = height_,
                      .SourcePicture = std::move(SourcePicture),
                      .Seed = seed});
}

ShowControl::Preparation ShowControl::PreparationState() const
{
    if (!preparer_) return Preparation::None;
    if (preparer_->Running()) return Preparation::Running;
    const std::optional<bool> loaded = preparer_->Outcome();
    // Having no outcome, as after the result has been taken, reads as None.
    if (!loaded) return Preparation::None;
    return *loaded ? Preparation::Loaded : Preparation::Failed;
}

bool ShowControl::TakePreparedImage()
{
    if (!preparer_) return false;
    std::optional<PicturePreparer::Result> result = preparer_->Take();
    if (!result) return false;
    // SourcePicture comes back even when the load failed; ImageRect and Picture change only on
    // success.
    SourcePicture = std::move(result->SourcePicture);
    if (!result->Loaded) return false;
    ImageRect = result->ImageRect;
    picture_.Assign(std::move(result->Picture));
    return true;
}

void ShowControl::CancelPreparation()
{
    if (!preparer_) return;
    preparer_->Cancel();
    // The cancelled result is taken only to recover SourcePicture; its picture is dropped.
    if (std::optional<PicturePreparer::Result> result = preparer_->Take())
        SourcePicture = std::move(result->SourcePicture);
}

void ShowControl::WaitForPreparation()
{
    if (preparer_) preparer_->Wait();
}

bool ShowControl::LoadImageFile(const std::string& fileName) noexcept { return Loader().LoadImageFile(fileName); }

bool ShowControl::LoadImageData(const std::string& fileName, std::vector<uint8_t> bytes) noexcept
{
    return Loader().LoadImageData(fileName, std::move(bytes));
}

void ShowControl::LoadPictureFile(PictureHolder& target, const std::string& fileName)
{
    Loader().LoadPictureFile(target, fileName);
}

void ShowControl::MouseEntered()
{
    if (OnMouseEnter) OnMouseEnter(*this);
}

void ShowControl::MouseLeft()
{
    if (OnMouseLeave) OnMouseLeave(*this);
}

bool ShowControl::HandlePaint(const Rect& area)
{
    if (painting_ || !host_.Main.IsMainThread()) return false;
    painting_ = true;
    try {
        Paint(area);
    } catch (...) {
        // Cleared before the exception goes on; otherwise every later HandlePaint would answer
        // false and every setter would skip its repaint.
        painting_ = false;
        throw;
    }
    painting_ = false;
    return true;
}

}  // namespace imagesaver
