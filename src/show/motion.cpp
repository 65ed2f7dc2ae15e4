// Pan and zoom on the show control: each picture loaded to move keeps its
// layers (motion_layers.h) and, from the transition that brings it in, moves
// along its PanZoomPath by the clock (each half of a portrait pair along its
// own); the one it replaces goes on moving while it leaves. A frame samples
// the paths at its own time, so a late or skipped frame never holds the
// motion back.
#include <algorithm>
#include <array>
#include <span>

#include "show/show_control.h"

namespace imagesaver {

void ShowControl::BeginMotion(const Rect& oldImageArea)
{
    leaving_.reset();
    if (Motion.On && shown_ && !stretch_) {
        // The picture on screen lies in OldImage as it lay on the control, less the area OldImage was taken from.
        leaving_ = shown_;
        leaving_->Left -= oldImageArea.Left;
        leaving_->Top -= oldImageArea.Top;
    }
    shown_.reset();
    const Bitmap24* graphic = picture_.Graphic();
    const MotionLayers* layers = nextLayers_.get();
    if (!Motion.On || stretch_ || !graphic || !layers || !Movable(*layers) || layers->FrameWidth != graphic->Width() ||
        layers->FrameHeight != graphic->Height())
        return;
    // Its paths last the transition in, the hold and the transition out.
    const uint64_t transition = static_cast<uint64_t>((100 + step_ - 1) / step_) * Delay();
    const double duration = 2.0 * static_cast<double>(transition) + Motion.HoldMs;
    // Each part takes the next place in the show: the halves of a pair never move alike.
    std::vector<PanZoomPath> paths;
    for (const MovingPart& part : layers->Parts)
        paths.emplace_back(part.Source.Width(), part.Source.Height(), Motion.Amount, Motion.Seed, motionIndex_++,
                           duration);
    shown_.emplace(
        MovingPicture{nextLayers_, std::move(paths), host_.Clock.Milliseconds(), displayRect_.Left, displayRect_.Top});
}

double ShowControl::MotionTime(const MovingPicture& picture) const
{
    return host_.Clock.Milliseconds() - picture.Start;
}

void ShowControl::DrawMoving(const MovingPicture& picture, Bitmap24& target, int32_t x, int32_t y,
                             PartResamplers& resamplers) const
{
    const double ms = MotionTime(picture);
    std::array<SourceWindow, kMaxMovingParts> windows;
    const size_t count = std::min(picture.Paths.size(), windows.size());
    for (size_t i = 0; i < count; ++i) windows[i] = picture.Paths[i].At(ms);
    DrawMotionFrame(*picture.Layers, std::span(windows).first(count), target, x, y, resamplers);
}

// Draws both pictures of the transition where their paths are now; false when neither moves.
bool ShowControl::MoveTransitionImages()
{
    if (!Motion.On || (!shown_ && !leaving_)) return false;
    // A reversed transition's images trade roles (PrepareTransition).
    const bool traded = Reverse() && !(Style == 0 && !OnCustomDraw);
    Bitmap24& incoming = traded ? *oldImage_ : *newImage_;
    Bitmap24& outgoing = traded ? *newImage_ : *oldImage_;
    if (shown_) DrawMoving(*shown_, incoming, 0, 0, shownResamplers_);
    if (leaving_) DrawMoving(*leaving_, outgoing, leaving_->Left, leaving_->Top, leavingResamplers_);
    return true;
}

void ShowControl::StepMotion()
{
    if (!Motion.On || Busy() || !shown_ || screenBitmap_.Width() != shown_->Layers->FrameWidth ||
        screenBitmap_.Height() != shown_->Layers->FrameHeight)
        return;
    DrawMoving(*shown_, screenBitmap_, 0, 0, shownResamplers_);
    for (const MovingPart& part : shown_->Layers->Parts) InvalidateArea(part.Placed);
    if (!painting_) host_.Parent.UpdateNow();
}

std::optional<SourceWindow> ShowControl::MotionWindow() const
{
    if (!Motion.On || !shown_ || shown_->Paths.empty()) return std::nullopt;
    return shown_->Paths.front().At(MotionTime(*shown_));
}

}  // namespace imagesaver
