// The show control: a windowless control that shows one picture and
// animates the change to the next with one of 128 transition styles.
//
// Threads: everything runs on the main thread except the body of
// FramePacer, which paces a threaded transition and hands every frame
// step to the main thread through ShowHost::Main. The worker reads Manual,
// the phase (through Stopping), Reverse, Progress and Delay without locks;
// they are atomics written only on the main thread.
//
// A picture can also be loaded on a worker thread (PrepareImage): the
// preparer's worker (picture_preparer.h) loads and composes it from a copy of
// the control's settings, and the main thread takes the result when it wants
// to show it.
//
// Ownership: the control owns Picture, BgPicture, ScreenBitmap,
// PaintBuffer, CaptionFont, SourcePicture and BackgroundImage, OldImage and
// NewImage while a transition is prepared, and its worker objects (a
// finished worker is joined before the next one starts, or when the
// control goes; the preparer's worker is cancelled and joined first). The
// host outlives the control. Loading and composing a picture is
// PictureLoader's (picture_loader.h); the Load* and Prepare* members hand it
// what one load needs.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "graphics/bitmap.h"
#include "graphics/region/region.h"
#include "graphics/motion/window_resample.h"
#include "show/motion_layers.h"
#include "show/pan_zoom_path.h"
#include "show/picture.h"
#include "show/picture_loader.h"
#include "show/picture_preparer.h"
#include "show/show_host.h"
#include "transitions/render_frame.h"

namespace imagesaver {

class ShowControl;
class FramePacer;

enum class Alignment : uint8_t { None, Top, Bottom, Left, Right, Client };

// The frame being drawn, handed to the drawing events. A handler of
// OnCustomDraw may select a clip region: NewImage then covers the frame only
// inside it (at Progress 1..99).
struct FrameCanvas {
    Bitmap24& Bitmap;
    std::optional<Region> ClipRegion;
};

using NotifyEvent = std::function<void(ShowControl& sender)>;
using CustomDrawEvent = std::function<void(ShowControl& sender, Bitmap24& picture, FrameCanvas& screen)>;

// The published `About` property's type: it holds nothing.
struct AboutProperty {};

class ShowControl {
public:
    explicit ShowControl(ShowHost host);
    virtual ~ShowControl();
    ShowControl(const ShowControl&) = delete;
    ShowControl& operator=(const ShowControl&) = delete;

    // --- The control's place on its parent (client coordinates of the parent).
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rect ClientRect() const { return {0, 0, width_, height_}; }
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int32_t height) { SetBounds(left_, top_, width_, height); }
    Alignment Align = Alignment::None;
    int32_t Color() const { return color_; }
    void SetColor(int32_t color);

    // --- Properties.
    PictureHolder& Picture() { return picture_; }
    const PictureHolder& Picture() const { return picture_; }
    PictureHolder& BgPicture() { return bgPicture_; }
    BackgroundMode BgMode() const { return bgMode_; }
    void SetBgMode(BackgroundMode mode);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool StretchFine() const { return stretchFine_; }
    void SetStretchFine(bool value);
    uint16_t Step() const { return step_; }
    void SetStep(int32_t value);  // 0 is stored as 1, above 100 as 100
    uint16_t Delay() const { return delay_.load(std::memory_order_relaxed); }
    void SetDelay(uint16_t value) { delay_.store(value, std::memory_order_relaxed); }
    uint8_t Style = 101;  // read at every frame
    // A reversed transition runs Progress from 100 down to 0 with OldImage and
    // NewImage trading roles (OldImage is the incoming picture), so it shows the
    // effect backwards and ends on the new picture, as a forward one does.
    bool Reverse() const { return reverse_.load(std::memory_order_relaxed); }
    void SetReverse(bool value) { reverse_.store(value, std::memory_order_relaxed); }
    bool Manual() const { return manual_.load(std::memory_order_relaxed); }
    void SetManual(bool value);
    bool Threaded = true;
    imagesaver::ThreadPriority ThreadPriority = imagesaver::ThreadPriority::Normal;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    AboutProperty About;

    // --- Events.
    NotifyEvent OnChange, OnProgress, OnComplete, OnMouseEnter, OnMouseLeave;
    CustomDrawEvent OnBeforeNewFrame, OnCustomDraw, OnAfterNewFrame;

    // --- The transition (frame_loop.cpp).
    //
    // The frame loop is in one phase at a time, changed on the main thread only:
    //   Idle             no transition: Busy is false.
    //   Paused           a transition is prepared and only SetProgress moves it:
    //                    Manual is set, or an in-line loop failed outside Start.
    //   RunningInline    an in-line loop (inside Start or SetManual(false))
    //                    steps it, dispatching messages between frames.
    //   RunningThreaded  the worker Pacer paces it.
    //   EndingWorker     Manual was set while the worker ran: the worker ends
    //                    after its current step, and the transition is Paused then.
    //   Stopping         Stop ends the transition, after the worker's end when
    //                    there is one; it ends without OnComplete.
    // The changes allowed (PhaseChangeAllowed; debug builds check every change):
    //   Idle -> Paused                     Start prepares a transition
    //   Paused -> RunningInline | RunningThreaded
    //                                      Start without Manual, SetManual(false)
    //   Paused -> Idle                     a failed start
    //   RunningInline -> Paused            SetManual(true), a failed step
    //   RunningInline -> Idle              the end reached (OnComplete)
    //   RunningThreaded -> EndingWorker    SetManual(true)
    //   RunningThreaded -> Idle            the worker's end: the end reached or a
    //                                      failed step (OnComplete), destruction
    //   EndingWorker -> Paused             the worker's end
    //   any other -> Stopping -> Idle      Stop
    // Requests made inside a frame step (a handler of OnProgress or of the
    // drawing events) wait for the step's end:
    //   stopRequested_    Stop: carried out when the outermost step returns; after
    //                     a worker's step the worker ends under Stopping.
    //   resumeRequested_  SetManual(false) inside a step while the worker ends:
    //                     the loop starts again once that worker has ended.
    // Rules that hold whenever a handler runs (SelfCheck):
    //   OldImage and NewImage exist exactly while Busy (not Idle);
    //   Pacer is set in RunningThreaded and EndingWorker, may be set in
    //   Stopping and is never set in Idle, Paused or RunningInline;
    //   Manual is clear while running and set in EndingWorker;
    //   at most one worker still steps, and it is Pacer;
    //   Idle has no request waiting, and a resume waits only for a worker's end.
    enum class Phase : uint8_t { Idle, Paused, RunningInline, RunningThreaded, EndingWorker, Stopping };
    static bool PhaseChangeAllowed(Phase from, Phase to);

    void Start();
    void Stop();
    void Clear();
    void SetProgress(int32_t value);
    uint8_t Progress() const { return progress_.load(std::memory_order_relaxed); }
    Phase LoopPhase() const { return phase_.load(std::memory_order_relaxed); }
    bool Busy() const { return LoopPhase() != Phase::Idle; }
    bool Stopping() const { return LoopPhase() == Phase::Stopping; }
    const Bitmap24& ScreenBitmap() const { return screenBitmap_; }
    const Bitmap24* OldImage() const { return oldImage_.get(); }
    const Bitmap24* NewImage() const { return newImage_.get(); }
    const Rect& DisplayRect() const { return displayRect_; }
    // The worker of the running threaded transition, or nullptr.
    const FramePacer* Pacer() const { return pacer_; }
    // The workers whose loop still runs: one at most.
    int LiveWorkers() const;
    // True when the frame loop's rules above hold; debug builds check it after
    // every call into the loop.
    bool SelfCheck() const;

    // --- Painting: the parent's paint handler calls HandlePaint for the part of
    // the control it repaints (control coordinates) and then copies that part
    // of PaintBuffer to the screen. HandlePaint answers false when it did not
    // paint (while painting, or off the main thread).
    bool HandlePaint(const Rect& area);
    const Bitmap24& PaintBuffer() const { return paintBuffer_; }
    bool Painting() const { return painting_; }
    // Composes the whole control into `target` as Paint would (for checks).
    void ComposeWhole(Bitmap24& target) const;
    // Marks the part `r` of the frame (frame coordinates) for repainting on the parent.
    void InvalidateArea(Rect r);

    // --- Loading, carried out by PictureLoader (picture_loader.h).
    // Loads and composes a picture file into Picture; true when it did. A
    // failure leaves Picture as the failing step left it and is not passed on.
    bool LoadImageFile(const std::string& fileName) noexcept;
    // The same for a file's bytes already in memory; `fileName`'s extension chooses the format.
    bool LoadImageData(const std::string& fileName, std::vector<uint8_t> bytes) noexcept;
    // Decodes a picture file into `target` as an opaque bitmap; raises on failure.
    void LoadPictureFile(PictureHolder& target, const std::string& fileName);
    // Repaints the whole control now.
    void Refresh();

    // --- Loading on a worker thread, one picture at a time (picture_preparer.h).
    // Starts the load LoadImageData would carry out, with the control's
    // settings and size as they are now; `read` runs on the worker. A
    // preparation in progress is cancelled first. Until the result is taken,
    // SourcePicture is the preparation's. A portrait picture on a control
    // wider than tall comes in beside the first portrait of `partners`.
    void PrepareImage(const std::string& fileName, PicturePreparer::ReadBytes read,
                      std::vector<PicturePreparer::Partner> partners = {});
    enum class Preparation : uint8_t {
        None,     // nothing begun, or the result taken
        Running,  // begun, not yet finished
        Loaded,   // finished: a picture waits to be taken
        Failed,   // finished: the picture did not load
    };
    Preparation PreparationState() const;
    // Takes the finished preparation: puts its picture in Picture as
    // LoadImageData would have and answers true, or answers false for a
    // picture that did not load (Picture stays as it is) or when none has finished.
    bool TakePreparedImage();
    // Which of its partners the picture taken last came in beside; nothing when it came alone.
    std::optional<size_t> TakenPartner() const { return takenPartner_; }
    // Ends a preparation in progress soon and drops it; SourcePicture comes back.
    void CancelPreparation();
    // Waits until the preparation in progress has finished (for tests and measurements).
    void WaitForPreparation();

    // --- Notifications from the parent window.
    void MouseEntered();
    void MouseLeft();

    // --- Settings written directly by the control's user (loading and composition).
    Rect ImageRect;
    bool ComposeOnLoad = true;
    bool FitLargeImages = false;
    bool StretchSmallImages = false;
    std::unique_ptr<PictureHolder> SourcePicture;
    bool PreviewMode = false;
    std::string CaptionText;
    // Makes the caption's text from the picture file's bytes, on the loading
    // thread, in place of CaptionText; none: CaptionText as it is.
    PictureLoader::CaptionMaker CaptionFromFile;
    Font CaptionFont;
    uint8_t CaptionPosition = 0;
    int32_t CaptionX = 0, CaptionY = 0;
    bool RandomPlacement = false;
    BackgroundMode BackgroundFill = BackgroundMode::None;  // None: the control's colour
    std::unique_ptr<PictureHolder> BackgroundImage;
    bool BlurredBackground = false;  // a picture's margins show it blurred and darkened

    // --- Pan and zoom (motion.cpp): with Motion.On, pictures loaded from then on
    // carry their motion layers, and each moves along its PanZoomPath from the
    // start of the transition that brings it in (each half of a portrait pair
    // along its own); its path lasts two transitions and HoldMs. Transitions
    // draw both pictures where their paths are at each frame; between
    // transitions StepMotion draws the picture on screen where its path is
    // now. Turned off, the pictures stand still where they are.
    struct MotionSettings {
        bool On = false;
        int32_t Amount = 2;
        uint64_t Seed = 0;
        uint32_t HoldMs = 3000;
    };
    MotionSettings Motion;
    // Draws the picture on screen at the clock's time and paints it; nothing
    // during a transition, for a still picture or with Motion off.
    void StepMotion();
    // The visible source rectangle of the picture on screen now, when it moves
    // (of the left one of a pair).
    std::optional<SourceWindow> MotionWindow() const;

    ShowHost& Host() { return host_; }

protected:
    // Runs on every change of Picture.
    virtual void PictureChanged();

private:
    friend class FramePacer;

    // Properties and painting (show_control.cpp, painting.cpp).
    void BgPictureChanged();
    void SizeToPicture();
    void Repaint();
    void Resized();
    void Paint(const Rect& area);
    void Compose(Bitmap24& target, const Rect& area) const;
    void UpdateDisplayRect();
    Rect StretchTarget() const;
    void MarkDirty(const Rect& area);
    Bgr ColorPixels() const { return host_.Parent.ColorToBgr(color_); }

    // What a load reads from the control, and a loader for one load on the main thread.
    PictureLoader::Settings LoaderSettings() const;
    PictureLoader Loader();

    // The frame loop (frame_loop.cpp).
    void EnterPhase(Phase next);
    void PrepareTransition();
    void Animate();
    void AnimateInline();
    void StartWorker();
    int32_t StepFrame() const;
    bool EndReached() const;
    void TransitionDone();
    void WorkerStep();
    void WorkerEnded();
    void ReleaseImages();
    void WaitForWorkers();
    void ReapWorkers();
    void RenderFrame();
    void ComposeCustomFrame(FrameCanvas& canvas);

    // Pan and zoom (motion.cpp).
    struct MovingPicture {
        std::shared_ptr<const MotionLayers> Layers;
        std::vector<PanZoomPath> Paths;  // one for each of its parts
        double Start;                    // the clock's Milliseconds() its paths start at
        int32_t Left, Top;               // where the composed picture's corner lies on the control
    };
    // One for each part of a moving picture, so that each keeps its plans from frame to frame.
    using PartResamplers = std::array<WindowResampler, kMaxMovingParts>;
    void BeginMotion(const Rect& oldImageArea);
    bool MoveTransitionImages();
    double MotionTime(const MovingPicture& picture) const;
    // Draws `picture` with each part where its path is now, the composed picture's corner at (x, y) of `target`.
    void DrawMoving(const MovingPicture& picture, Bitmap24& target, int32_t x, int32_t y,
                    PartResamplers& resamplers) const;

    ShowHost host_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int32_t color_ = static_cast<int32_t>(0x8000000F);  // the system's face colour
    PictureHolder picture_, bgPicture_;
    BackgroundMode bgMode_ = BackgroundMode::Tiled;
    bool center_ = false, stretch_ = false, stretchFine_ = false, autoSize_ = true;
    uint16_t step_ = 4;
    std::atomic<uint16_t> delay_{30};
    std::atomic<bool> reverse_{false}, manual_{false};
    std::atomic<uint8_t> progress_{0};
    std::atomic<bool> endNow_{false};  // a cut ended the transition
    bool painting_ = false;
    bool destroying_ = false;

    Bitmap24 screenBitmap_, paintBuffer_;
    std::unique_ptr<Bitmap24> oldImage_, newImage_;
    Rect displayRect_;
    // The part of PaintBuffer that no longer matches a whole composition.
    Rect dirty_;
    bool composeAll_ = true;

    // The frame loop's state (see Phase).
    std::atomic<Phase> phase_{Phase::Idle};
    bool stopRequested_ = false;
    bool resumeRequested_ = false;
    FramePacer* pacer_ = nullptr;
    std::vector<std::unique_ptr<FramePacer>> workers_;  // running or ended, not yet joined
    int frameDepth_ = 0;                                // SetProgress calls under way
    bool inWorkerStep_ = false;                         // the main thread runs a worker's step

    TransitionRenderer renderer_;
    FrameResult frameResult_;
    Bitmap24 frameBase_;  // the frame as OnBeforeNewFrame left it

    std::unique_ptr<PicturePreparer> preparer_;  // made with the first preparation
    std::optional<size_t> takenPartner_;

    std::shared_ptr<MotionLayers> nextLayers_;      // Picture's, when it was loaded to move
    std::optional<MovingPicture> shown_, leaving_;  // the picture on screen (or coming in), and the one it replaces
    uint64_t motionIndex_ = 0;                      // paths begun so far (a pair begins two)
    PartResamplers shownResamplers_, leavingResamplers_;
};

}  // namespace imagesaver
