// Whether a show can afford its pan and zoom: motion that cannot keep up
// with the display looks worse than none. Each frame's drawing time is told;
// once frames have taken longer than the display period for longer than the
// patience allows, without one in time between, the motion is off for the
// rest of the show and pictures stand still again, as they do without it. A
// frame in time starts the count anew, and a run of slow frames counts only
// once it holds several frames: one stall (the system busy for a moment)
// does not stop the motion. The drawing time, not the time between frames,
// is what counts: a system timer's coarse grain makes no frame slow.
#pragma once

namespace imagesaver {

class MotionGovernor {
public:
    // `displayPeriodMs`: the time between frames the motion is drawn for;
    // `patienceMs`: how long slow frames may run before the motion stops.
    MotionGovernor(double displayPeriodMs, double patienceMs) : period_(displayPeriodMs), patience_(patienceMs) {}

    // A frame took `ms` to draw.
    void FrameTook(double ms)
    {
        if (!moving_) return;
        if (ms <= period_) {
            slowFor_ = 0;
            slowFrames_ = 0;
            return;
        }
        slowFor_ += ms;
        ++slowFrames_;
        if (slowFor_ > patience_ && slowFrames_ >= kSlowFramesAtLeast) moving_ = false;
    }

    bool Moving() const { return moving_; }

private:
    static constexpr int kSlowFramesAtLeast = 8;

    double period_, patience_;
    double slowFor_ = 0;
    int slowFrames_ = 0;
    bool moving_ = true;
};

}  // namespace imagesaver
