// The frame loop: starting, stepping, stopping and ending a transition.
//
// Choices made where the behaviour is open:
//   - a style-0 cut ends its transition after its first frame in either
//     direction (a reversed cut would otherwise never reach 0);
//   - setting Manual also tells a running worker to terminate, so it always
//     ends after its current step; clearing Manual while that worker is
//     still ending waits for its end first, so there is one worker at most;
//   - Stop called from a handler that runs inside a frame step is carried
//     out when the step returns (a worker waiting for that step could never
//     end otherwise).
#include <algorithm>

#include "show/frame_pacer.h"
#include "graphics/region/compose.h"
#include "show/show_control.h"
#include "graphics/stretch/stretch.h"

namespace imagesaver {

namespace {

// Runs `onExit` when the scope ends, also on a failure.
template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F onExit) : onExit_(onExit) {}
    ~ScopeExit() { onExit_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F onExit_;
};

}  // namespace

void ShowControl::Start()
{
    if (busy_ || !picture_.HasGraphic()) return;
    busy_ = true;
    try {
        PrepareTransition();
        if (!Manual()) Animate();
    } catch (...) {
        ReleaseImages();
        busy_ = false;
        throw;
    }
}

void ShowControl::PrepareTransition()
{
    const int32_t w = picture_.Width(), h = picture_.Height();
    const Bgr color = ColorPixels();
    if (screenBitmap_.Width() != w || screenBitmap_.Height() != h) {
        // A resized frame keeps its old pixels at the top-left corner; the rest takes Color.
        Bitmap24 resized(w, h);
        resized.Fill(color);
        DrawBitmap(resized, 0, 0, screenBitmap_);
        screenBitmap_ = std::move(resized);
    }
    UpdateDisplayRect();
    oldImage_ = std::make_unique<Bitmap24>(w, h);
    oldImage_->Fill(color);
    const TRect from = !stretch_ ? displayRect_ : StretchTarget();
    StretchCopy(*oldImage_, 0, 0, w, h, paintBuffer_, from.Left, from.Top, RectWidth(from), RectHeight(from));
    newImage_ = std::make_unique<Bitmap24>(*picture_.Graphic());
    endNow_ = false;
    SetProgress(Reverse() ? 100 : 0);
}

void ShowControl::Animate()
{
    if (Threaded)
        StartWorker();
    else
        AnimateInline();
}

void ShowControl::StartWorker()
{
    ReapWorkers();
    workers_.push_back(std::make_unique<FramePacer>(*this, ThreadPriority));
    animateThread_ = workers_.back().get();
}

bool ShowControl::Running() const { return busy_ && !Manual() && !Stopping(); }

void ShowControl::AnimateInline()
{
    do {
        const uint64_t t0 = host_.Clock.TickCount();
        SetProgress(StepFrame());
        if (!busy_) return;
        if (EndReached()) {
            TransitionDone();
            return;
        }
        do {
            host_.Pump.ProcessMessages();
        } while (host_.Clock.TickCount() - t0 <= Delay() && Running());
    } while (Running());
}

int32_t ShowControl::StepFrame() const
{
    const int32_t progress = Progress(), step = step_;
    if (Reverse()) return progress < step ? 0 : progress - step;
    return progress + step;
}

bool ShowControl::EndReached() const
{
    if (endNow_.load(std::memory_order_relaxed)) return true;
    return Reverse() ? Progress() == 0 : Progress() == 100;
}

void ShowControl::SetProgress(int32_t value)
{
    value = std::clamp(value, 0, 100);
    if (!busy_ || value == Progress()) return;
    {
        ++frameDepth_;
        ScopeExit leave([this] { --frameDepth_; });
        if (value < Progress() && !painting_) InvalidateArea(screenBitmap_.Bounds());
        progress_.store(static_cast<uint8_t>(value), std::memory_order_relaxed);
        endNow_.store(false, std::memory_order_relaxed);
        RenderFrame();
        if (!destroying_ && OnProgress) OnProgress(*this);
    }
    if (frameDepth_ == 0 && stopDeferred_ && !inWorkerStep_) {
        stopDeferred_ = false;
        Stop();
    }
}

void ShowControl::WorkerStep()
{
    {
        inWorkerStep_ = true;
        ScopeExit leave([this] { inWorkerStep_ = false; });
        SetProgress(StepFrame());
    }
    if (stopDeferred_) {
        // The worker ends after this step; its end runs under Stopping.
        stopDeferred_ = false;
        stopping_.store(true, std::memory_order_relaxed);
        stopAfterWorker_ = true;
        if (animateThread_) animateThread_->Terminate();
    }
}

void ShowControl::WorkerEnded()
{
    TransitionDone();
    if (stopAfterWorker_) {
        stopAfterWorker_ = false;
        stopping_.store(false, std::memory_order_relaxed);
    }
    if (resumeAfterWorker_) {
        resumeAfterWorker_ = false;
        if (busy_ && Manual()) {
            manual_.store(false, std::memory_order_relaxed);
            Animate();
        }
    }
}

void ShowControl::SetManual(bool value)
{
    if (value == Manual()) return;
    if (!value && busy_ && animateThread_) {
        // The worker that setting Manual stopped is still ending.
        if (inWorkerStep_) {
            resumeAfterWorker_ = true;
            return;
        }
        host_.Main.WaitUntil([this] { return animateThread_ == nullptr; });
    }
    manual_.store(value, std::memory_order_relaxed);
    if (!busy_) {
        progress_.store(Reverse() ? 100 : 0, std::memory_order_relaxed);
        return;
    }
    if (!value) {
        Animate();
    } else if (animateThread_) {
        animateThread_->Terminate();
    }
}

void ShowControl::Stop()
{
    if (!busy_ || Stopping()) return;
    if (frameDepth_ > 0) {
        stopDeferred_ = true;
        return;
    }
    stopping_.store(true, std::memory_order_relaxed);
    ScopeExit leave([this] { stopping_.store(false, std::memory_order_relaxed); });
    if (animateThread_) {
        animateThread_->Terminate();
        host_.Main.WaitUntil([this] { return animateThread_ == nullptr; });
    } else {
        TransitionDone();
    }
}

void ShowControl::TransitionDone()
{
    animateThread_ = nullptr;
    if (Manual() && !Stopping()) return;
    busy_ = false;
    ReleaseImages();
    if (!destroying_ && !Stopping() && OnComplete) OnComplete(*this);
}

void ShowControl::ReleaseImages()
{
    newImage_.reset();
    oldImage_.reset();
}

void ShowControl::Clear()
{
    if (busy_ || screenBitmap_.Empty()) return;
    MarkDirty(displayRect_);
    screenBitmap_ = Bitmap24();
    Repaint();
}

void ShowControl::ReapWorkers()
{
    std::erase_if(workers_, [](const std::unique_ptr<FramePacer>& worker) { return worker->Ended(); });
}

void ShowControl::WaitForWorkers()
{
    host_.Main.WaitUntil([this] {
        return std::all_of(workers_.begin(), workers_.end(), [](const auto& worker) { return worker->Ended(); });
    });
    workers_.clear();
}

void ShowControl::RenderFrame()
{
    Bitmap24& screen = screenBitmap_;
    Bitmap24& picture = *newImage_;
    TFrameCanvas canvas{screen, std::nullopt};
    const Bitmap24* base = oldImage_.get();
    if (OnBeforeNewFrame) {
        DrawBitmap(screen, 0, 0, *oldImage_);
        OnBeforeNewFrame(*this, picture, canvas);
        frameBase_ = screen;
        base = &frameBase_;
    }
    const int progress = Progress();
    if (Style == 0 && OnCustomDraw) {
        if (!OnBeforeNewFrame) DrawBitmap(screen, 0, 0, *oldImage_);
        OnCustomDraw(*this, picture, canvas);
        ComposeCustomFrame(canvas);
        InvalidateArea(screen.Bounds());
    } else {
        renderer_.Render({*base, picture, Style, progress, step_}, screen, frameResult_);
        if (frameResult_.Progress != progress) {
            progress_.store(static_cast<uint8_t>(frameResult_.Progress), std::memory_order_relaxed);
            endNow_.store(true, std::memory_order_relaxed);
        }
        for (const TRect& r : frameResult_.Invalidated) InvalidateArea(r);
    }
    if (OnAfterNewFrame) OnAfterNewFrame(*this, picture, canvas);
    if (!painting_) host_.Parent.UpdateNow();
}

// Style 0 with a handler: NewImage over the handler's frame, through the
// clip region the handler selected, or whole without one.
void ShowControl::ComposeCustomFrame(TFrameCanvas& canvas)
{
    const int progress = Progress();
    if (progress == 0) return;
    if (progress == 100 || !canvas.ClipRegion) {
        DrawBitmap(canvas.Bitmap, 0, 0, *newImage_);
        return;
    }
    frameBase_ = canvas.Bitmap;
    ComposeThroughRegion(canvas.Bitmap, frameBase_, *newImage_, *canvas.ClipRegion);
}

}  // namespace imagesaver
