// The slide show's pan and zoom: the settings copied onto the control, and
// the timer that draws the picture on screen between transitions at the
// transitions' own pace (one Delay apart). The time each frame takes to draw
// tells the governor whether the machine keeps up; when it does not, the
// motion stops and the pictures stand still, as they do without it.
#include "slideshow/slide_show.h"

#include <algorithm>

namespace imagesaver {

namespace {

constexpr double kMotionPatienceMs = 1000;  // slow frames for this long stop the motion

}  // namespace

void SlideShow::ApplyMotion()
{
    const SaverSettings& s = settings_;
    ShowControl::MotionSettings& motion = show_->Motion;
    motion.On = s.PanZoom;
    motion.Amount = s.PanZoomAmount;
    motion.HoldMs = static_cast<uint32_t>(std::max(s.ImageInterval, 0)) * 1000;
    if (!motion.On) return;
    motion.Seed = static_cast<uint64_t>(platform_.Random.Random(0x7FFFFFFF));
    const uint32_t period = std::max<uint32_t>(show_->Delay(), 1);
    governor_.emplace(period, kMotionPatienceMs);
    motionTimer_->SetInterval(period);
    motionTimer_->SetEnabled(true);
}

void SlideShow::MotionTimerTick()
{
    ThreadClock& clock = platform_.Show.Clock;
    const double start = clock.Milliseconds();
    show_->StepMotion();
    governor_->FrameTook(clock.Milliseconds() - start);
    if (!governor_->Moving()) {
        show_->Motion.On = false;  // the pictures stand still from here on
        motionTimer_->SetEnabled(false);
    }
}

}  // namespace imagesaver
