// The slide show: one show component made into a show by an interval timer.
//
// At each tick the timer is switched off, the next picture of PictureList is
// chosen (at random or in order), captioned and loaded, and a transition in a
// random style of TransitionSet starts. The timer is switched on again when
// the component reports the transition complete, so one picture follows the
// next after the transition's length plus ImageInterval seconds. When a tick
// starts no transition (the picture could not be loaded), the timer is
// switched on again at once, so the show moves on after the interval.
//
// Encrypted pictures (ImageEncrypt) are stored with every byte inverted; they
// are inverted back in memory and decoded from there, by the extension of
// their own name. Nothing is written to disk.
//
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/timer.h"
#include "base/files/file_system.h"
#include "settings/saver_settings.h"
#include "show/show_control.h"
#include "slideshow/picture_deck.h"

namespace imagesaver {

// What the runner needs from the window that creates it.
struct RunnerPlatform {
    ShowHost Show;  // the window the component is a child of
    TimerService& Timers;
    const FileSystem& Files;
    RandomGenerator& Random;
};

class SlideShow {
public:
    // Builds the component over `clientArea` of the window, applies `settings`
    // (read at every tick, never copied) and starts the timer: the first
    // picture is chosen 100 ms later. The full-screen show passes
    // inPreview false, the preview true.
    SlideShow(RunnerPlatform platform, const SaverSettings& settings, const TRect& clientArea, bool inPreview);
    SlideShow(const SlideShow&) = delete;
    SlideShow& operator=(const SlideShow&) = delete;
    ~SlideShow();

    ShowControl& Show() { return *show_; }
    TTimer& IntervalTimer() { return *intervalTimer_; }
    const std::string& CurrentFile() const { return currentFile_; }
    // The list index of the picture dealt last; -1 before the first.
    int32_t SequenceIndex() const { return deck_.Last() ? static_cast<int32_t>(*deck_.Last()) : -1; }
    bool InPreview() const { return inPreview_; }

private:
    void ApplySettings();
    void ApplyBackground();
    void IntervalTimerTick();
    void TransitionComplete();
    bool ChooseNextPicture();
    bool LoadCurrentPicture();
    void ShowNothingToShow();
    int32_t ChooseIndex();
    void BuildCaptionText();
    bool StartTransition();
    int32_t DrawStyle() const;

    RunnerPlatform platform_;
    const SaverSettings& settings_;
    // Declared before the component: the component is destroyed first, and
    // its completion handler reaches nothing that is gone.
    std::unique_ptr<TTimer> intervalTimer_;
    std::unique_ptr<ShowControl> show_;
    std::string currentFile_;
    PictureDeck deck_;
    bool inPreview_ = false;
    uint64_t completions_ = 0;
    bool shownAny_ = false;      // a picture has been brought in
    bool messageShown_ = false;  // the nothing-to-show message is on screen
};

// True when no two entries of `pictures` differ (exact comparison); true for none or one.
bool AllPicturesIdentical(const std::vector<std::string>& pictures);

// The message of a show that has nothing it can show, line by line.
std::vector<std::string> NothingToShowLines(const std::vector<std::string>& pictures);

// The caption for `path` by the caption settings; empty for none.
std::string CaptionFor(const SaverSettings& settings, const std::string& path, PathStyle style, bool inPreview);

// Step and Delay of the component for an EffectSpeed; nothing for a speed outside 1..5.
struct EffectPace {
    int32_t Step;
    uint16_t Delay;
};
std::optional<EffectPace> PaceForEffectSpeed(int32_t effectSpeed);

}  // namespace imagesaver
