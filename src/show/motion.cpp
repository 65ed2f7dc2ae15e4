// Pan and zoom on the show control: each picture loaded to move keeps its
// layers (motion_layers.h) and, from the transition that brings it in, moves
// along its PanZoomPath by the clock; the one it replaces goes on moving
// while it leaves. A frame samples the paths at its own time, so a late or
// skipped frame never holds the motion back.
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
    if (!Motion.On || stretch_ || !graphic || !layers || layers->Source.Empty() ||
        layers->FrameWidth != graphic->Width() || layers->FrameHeight != graphic->Height())
        return;
    // Its path lasts the transition in, the hold and the transition out.
    const uint64_t transition = static_cast<uint64_t>((100 + step_ - 1) / step_) * Delay();
    const double duration = 2.0 * static_cast<double>(transition) + Motion.HoldMs;
    shown_.emplace(MovingPicture{nextLayers_,
                                 PanZoomPath(layers->Source.Width(), layers->Source.Height(), Motion.Amount,
                                             Motion.Seed, motionIndex_++, duration),
                                 host_.Clock.Milliseconds(), displayRect_.Left, displayRect_.Top});
}

double ShowControl::MotionTime(const MovingPicture& picture) const
{
    return host_.Clock.Milliseconds() - picture.Start;
}

// Draws both pictures of the transition where their paths are now; false when neither moves.
bool ShowControl::MoveTransitionImages()
{
    if (!Motion.On || (!shown_ && !leaving_)) return false;
    // A reversed transition's images trade roles (PrepareTransition).
    const bool traded = Reverse() && !(Style == 0 && !OnCustomDraw);
    Bitmap24& incoming = traded ? *oldImage_ : *newImage_;
    Bitmap24& outgoing = traded ? *newImage_ : *oldImage_;
    if (shown_) DrawMotionFrame(*shown_->Layers, shown_->Path.At(MotionTime(*shown_)), incoming, 0, 0, shownResampler_);
    if (leaving_)
        DrawMotionFrame(*leaving_->Layers, leaving_->Path.At(MotionTime(*leaving_)), outgoing, leaving_->Left,
                        leaving_->Top, leavingResampler_);
    return true;
}

void ShowControl::StepMotion()
{
    if (!Motion.On || Busy() || !shown_ || screenBitmap_.Width() != shown_->Layers->FrameWidth ||
        screenBitmap_.Height() != shown_->Layers->FrameHeight)
        return;
    DrawMotionFrame(*shown_->Layers, shown_->Path.At(MotionTime(*shown_)), screenBitmap_, 0, 0, shownResampler_);
    InvalidateArea(shown_->Layers->Placed);
    if (!painting_) host_.Parent.UpdateNow();
}

std::optional<SourceWindow> ShowControl::MotionWindow() const
{
    if (!Motion.On || !shown_) return std::nullopt;
    return shown_->Path.At(MotionTime(*shown_));
}

}  // namespace imagesaver
