// Whether a show can afford its pan and zoom: motion that cannot keep up
// with the display looks worse than none. Each frame's period (the time
// since the frame before) is told; once the frames have come later than the
// display period for longer than the patience allows, without one in time
// between, the motion is off for the rest of the show and pictures stand
// still again, as they do without it. A frame in time starts the count anew,
// and a run of late frames counts only once it holds several frames: one
// stall (the system busy for a moment) does not stop the motion.
#pragma once

namespace imagesaver {

class MotionGovernor {
public:
    // `displayPeriodMs`: the time between frames the motion is drawn for;
    // `patienceMs`: how long late frames may run before the motion stops.
    MotionGovernor(double displayPeriodMs, double patienceMs) : period_(displayPeriodMs), patience_(patienceMs) {}

    // A frame came `periodMs` after the one before.
    void FrameCame(double periodMs)
    {
        if (!moving_) return;
        // A frame counts as late beyond half a period's slack: the pacing's own jitter is no reason to stop.
        if (periodMs <= period_ * 1.5) {
            lateFor_ = 0;
            lateFrames_ = 0;
            return;
        }
        lateFor_ += periodMs;
        ++lateFrames_;
        if (lateFor_ > patience_ && lateFrames_ >= kLateFramesAtLeast) moving_ = false;
    }

    bool Moving() const { return moving_; }

private:
    static constexpr int kLateFramesAtLeast = 8;

    double period_, patience_;
    int lateFrames_ = 0;
    double lateFor_ = 0;
    bool moving_ = true;
};

}  // namespace imagesaver
