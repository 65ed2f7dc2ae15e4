// The frame loop: starting, stepping, stopping and ending a transition. The
// phases it goes through, the changes between them and the requests a frame
// step leaves for its end are declared with ShowControl::Phase.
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
#include <cassert>
#include <utility>

#include "base/scope_exit.h"
#include "graphics/region/compose.h"
#include "graphics/stretch/stretch.h"
#include "show/frame_pacer.h"
#include "show/show_control.h"

namespace imagesaver {

bool ShowControl::PhaseChangeAllowed(Phase from, Phase to)
{
    if (from == to) return true;
    switch (from) {
        case Phase::Idle:
            return to == Phase::Paused;
        case Phase::Paused:
            return to == Phase::RunningInline || to == Phase::RunningThreaded || to == Phase::Idle ||
                   to == Phase::Stopping;
        case Phase::RunningInline:
            return to == Phase::Paused || to == Phase::Idle || to == Phase::Stopping;
        case Phase::RunningThreaded:
            return to == Phase::EndingWorker || to == Phase::Idle || to == Phase::Stopping;
        case Phase::EndingWorker:
            return to == Phase::Paused || to == Phase::Stopping;
        case Phase::Stopping:
            return to == Phase::Idle;
    }
    return false;
}

void ShowControl::EnterPhase(Phase next)
{
    assert(PhaseChangeAllowed(LoopPhase(), next));
    if (next == Phase::Idle) stopRequested_ = resumeRequested_ = false;  // nothing left to stop or resume
    phase_.store(next, std::memory_order_relaxed);
}

bool ShowControl::SelfCheck() const
{
    const Phase phase = LoopPhase();
    const bool busy = phase != Phase::Idle;
    if ((oldImage_ != nullptr) != busy || (newImage_ != nullptr) != busy) return false;
    const bool workerPhase = phase == Phase::RunningThreaded || phase == Phase::EndingWorker;
    if (workerPhase ? pacer_ == nullptr : pacer_ != nullptr && phase != Phase::Stopping) return false;
    if ((phase == Phase::RunningInline || phase == Phase::RunningThreaded) && Manual()) return false;
    if (phase == Phase::EndingWorker && !Manual()) return false;
    for (const std::unique_ptr<FramePacer>& worker : workers_)
        if (worker->Stepping() && worker.get() != pacer_) return false;
    if (phase == Phase::Idle && (stopRequested_ || resumeRequested_)) return false;
    return !resumeRequested_ || pacer_ != nullptr;
}

int ShowControl::LiveWorkers() const
{
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(),
                      [](const std::unique_ptr<FramePacer>& worker) { return worker->Stepping(); }));
}

void ShowControl::Start()
{
    if (Busy() || !picture_.HasGraphic()) return;
    EnterPhase(Phase::Paused);
    try {
        PrepareTransition();
        // A handler of the first frame may have stopped the transition or set Manual.
        if (LoopPhase() == Phase::Paused && !Manual()) Animate();
    } catch (...) {
        ReleaseImages();
        EnterPhase(Phase::Idle);
        throw;
    }
    assert(SelfCheck());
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
    const Rect from = !stretch_ ? displayRect_ : StretchTarget();
    StretchCopy(*oldImage_, 0, 0, w, h, paintBuffer_, from.Left, from.Top, RectWidth(from), RectHeight(from));
    newImage_ = std::make_unique<Bitmap24>(*picture_.Graphic());
    // A reversed transition runs the effect backwards and still ends on the
    // new picture: the two images trade roles, so its first frame (Progress
    // 100) is what is on screen and its last (Progress 0) the new picture. A
    // plain cut ends at its first frame, which shows the new picture anyway.
    if (Reverse() && !(Style == 0 && !OnCustomDraw)) std::swap(oldImage_, newImage_);
    BeginMotion(from);
    endNow_ = false;
    SetProgress(Reverse() ? 100 : 0);
}

// From Paused with Manual clear.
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
    pacer_ = workers_.back().get();
    EnterPhase(Phase::RunningThreaded);
}

void ShowControl::AnimateInline()
{
    EnterPhase(Phase::RunningInline);
    try {
        do {
            const uint64_t t0 = host_.Clock.TickCount();
            SetProgress(StepFrame());
            if (!Busy()) return;
            if (EndReached()) {
                if (LoopPhase() == Phase::RunningInline) TransitionDone();  // paused in its last step: nothing ends
                return;
            }
            do {
                host_.Pump.ProcessMessages();
            } while (host_.Clock.TickCount() - t0 <= Delay() && LoopPhase() == Phase::RunningInline);
        } while (LoopPhase() == Phase::RunningInline);
    } catch (...) {
        // A failed step leaves the transition to SetProgress (Start ends it).
        if (LoopPhase() == Phase::RunningInline) EnterPhase(Phase::Paused);
        throw;
    }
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
    if (!Busy() || value == Progress()) return;
    {
        ++frameDepth_;
        ScopeExit leave([this] { --frameDepth_; });
        if (value < Progress() && !painting_) InvalidateArea(screenBitmap_.Bounds());
        progress_.store(static_cast<uint8_t>(value), std::memory_order_relaxed);
        endNow_.store(false, std::memory_order_relaxed);
        RenderFrame();
        if (!destroying_ && OnProgress) OnProgress(*this);
    }
    if (frameDepth_ == 0 && !inWorkerStep_ && std::exchange(stopRequested_, false)) Stop();
    assert(SelfCheck());
}

void ShowControl::WorkerStep()
{
    {
        inWorkerStep_ = true;
        ScopeExit leave([this] { inWorkerStep_ = false; });
        SetProgress(StepFrame());
    }
    if (std::exchange(stopRequested_, false)) {
        // The worker ends after this step, and the transition with it.
        EnterPhase(Phase::Stopping);
        if (pacer_) pacer_->Terminate();
    }
    assert(SelfCheck());
}

void ShowControl::WorkerEnded()
{
    const bool resume = std::exchange(resumeRequested_, false);
    TransitionDone();
    if (resume && !destroying_ && LoopPhase() == Phase::Paused && Manual()) {
        manual_.store(false, std::memory_order_relaxed);
        Animate();
    }
    assert(SelfCheck());
}

void ShowControl::SetManual(bool value)
{
    if (value == Manual()) return;
    if (!value && pacer_) {
        // The worker that setting Manual (or a Stop) ended is still ending.
        if (inWorkerStep_) {
            resumeRequested_ = true;
            return;
        }
        host_.Main.WaitUntil([this] { return LoopPhase() != Phase::EndingWorker && LoopPhase() != Phase::Stopping; });
        if (value == Manual()) return;  // a resume asked for inside its last step has started the loop
    }
    manual_.store(value, std::memory_order_relaxed);
    switch (LoopPhase()) {
        case Phase::Idle:
            progress_.store(Reverse() ? 100 : 0, std::memory_order_relaxed);
            break;
        case Phase::Paused:
            if (!value) Animate();
            break;
        case Phase::RunningInline:
            EnterPhase(Phase::Paused);  // the loop returns after its current step
            break;
        case Phase::RunningThreaded:
            EnterPhase(Phase::EndingWorker);
            pacer_->Terminate();
            break;
        case Phase::EndingWorker:
        case Phase::Stopping:
            if (pacer_) pacer_->Terminate();
            break;
    }
    assert(SelfCheck());
}

void ShowControl::Stop()
{
    if (!Busy() || Stopping()) return;
    if (frameDepth_ > 0) {
        stopRequested_ = true;
        return;
    }
    EnterPhase(Phase::Stopping);
    if (pacer_) {
        pacer_->Terminate();
        host_.Main.WaitUntil([this] { return pacer_ == nullptr; });
    } else {
        TransitionDone();
    }
    assert(SelfCheck());
}

// Ends the worker's or the in-line loop's run: Paused under Manual, else Idle
// (with OnComplete unless stopped).
void ShowControl::TransitionDone()
{
    pacer_ = nullptr;
    if (Manual() && !Stopping()) {
        EnterPhase(Phase::Paused);
        return;
    }
    const bool completed = !Stopping() && !destroying_;
    EnterPhase(Phase::Idle);
    ReleaseImages();
    if (completed && OnComplete) OnComplete(*this);
}

void ShowControl::ReleaseImages()
{
    newImage_.reset();
    oldImage_.reset();
    leaving_.reset();
}

void ShowControl::Clear()
{
    if (Busy() || screenBitmap_.Empty()) return;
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
    FrameCanvas canvas{screen, std::nullopt};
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
        const bool moving = !OnBeforeNewFrame && MoveTransitionImages();
        renderer_.Render({*base, picture, Style, progress, step_}, screen, frameResult_);
        if (moving) frameResult_.Invalidated.assign(1, screen.Bounds());  // every pixel moved
        if (frameResult_.Progress != progress) {
            progress_.store(static_cast<uint8_t>(frameResult_.Progress), std::memory_order_relaxed);
            endNow_.store(true, std::memory_order_relaxed);
        }
        for (const Rect& r : frameResult_.Invalidated) InvalidateArea(r);
    }
    if (OnAfterNewFrame) OnAfterNewFrame(*this, picture, canvas);
    if (!painting_) host_.Parent.UpdateNow();
}

// Style 0 with a handler: NewImage over the handler's frame, through the
// clip region the handler selected, or whole without one.
void ShowControl::ComposeCustomFrame(FrameCanvas& canvas)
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
