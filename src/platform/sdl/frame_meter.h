// The measuring mode: how evenly a transition's frames reach the screen and
// what they cost the main thread. A frame is a paint while a transition runs
// that shows a new progress;
// its period is the time since the previous one, and its cost the main
// thread's CPU time since then (the step: rendering, composing, uploading,
// presenting), of which the paint's own part is kept apart. Frames more than
// a second apart belong to different transitions (the pause between two is
// whole seconds) and give no period. The report also states the process's
// CPU per frame in copies of one whole frame (its three-byte rows, as the
// show keeps them), timed in the same run.
#pragma once

#include <string>
#include <vector>

namespace imagesaver::sdl {

class FrameMeter {
public:
    // Counts the main thread's CPU time from construction to destruction as painting.
    class PaintTimer {
    public:
        explicit PaintTimer(FrameMeter* meter);
        ~PaintTimer();
        PaintTimer(const PaintTimer&) = delete;
        PaintTimer& operator=(const PaintTimer&) = delete;

    private:
        FrameMeter* meter_;
        double startCpu_ = 0;
    };

    // A paint has been presented; `inTransition` while a transition runs, at `progress`. A
    // paint at the progress of the one before (a repaint) is no new frame.
    void Painted(bool inTransition, int progress);
    // Periods, spread and CPU time per frame, in one line each.
    std::string Report() const;

    std::string Renderer;                 // how the frames are presented, for the report
    int FrameWidth = 0, FrameHeight = 0;  // the frame's size in pixels, for the copy it is measured against

private:
    std::vector<double> periods_, stepCpu_, paintCpu_, processCpu_;
    double lastAt_ = -1, lastCpu_ = 0, lastProcessCpu_ = 0, pendingPaintCpu_ = 0;
    int lastProgress_ = -1;
};

}  // namespace imagesaver::sdl
