// The runner's clock: choosing the next picture, its caption, and the
// transition that brings it in.
#include <algorithm>
#include <limits>

#include "base/files/paths.h"
#include "slideshow/slide_show.h"
#include "transitions/style_count.h"

namespace imagesaver {

namespace {

uint32_t IntervalMilliseconds(int32_t seconds)
{
    const int64_t ms = static_cast<int64_t>(seconds) * 1000;
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

bool AllPicturesIdentical(const std::vector<std::string>& pictures)
{
    return std::adjacent_find(pictures.begin(), pictures.end(), std::not_equal_to<>()) == pictures.end();
}

std::string CaptionFor(const SaverSettings& s, const std::string& path, PathStyle style, bool inPreview)
{
    if (s.ForceHide || s.Position == 0 || inPreview) return "";
    std::string text;
    if (s.IncludeFilename) {
        text = BaseFileName(path, style);
        if (s.Filepath) text = std::string(FolderPart(path, style)) + text;
        if (s.FileExt) text += ExtensionPart(path, style);
    }
    if (s.IncludeAdditionalText) text = s.AddtionalText + text;
    return text;
}

void SlideShow::IntervalTimerTick()
{
    intervalTimer_->SetEnabled(false);
    intervalTimer_->SetInterval(IntervalMilliseconds(settings_.ImageInterval));
    if (ChooseNextPicture()) {
        shownAny_ = true;
    } else {
        // Nothing new to bring in: no transition of a picture onto itself.
        if (!shownAny_) ShowNothingToShow();
        if (!settings_.PictureList.empty()) intervalTimer_->SetEnabled(true);
        return;
    }
    // A tick that starts no transition gets no completion: the timer goes on
    // from here, so a picture that cannot be shown does not end the show.
    if (!StartTransition() && !settings_.PictureList.empty()) intervalTimer_->SetEnabled(true);
}

void SlideShow::TransitionComplete()
{
    ++completions_;
    intervalTimer_->SetEnabled(true);
}

int32_t SlideShow::ChooseIndex()
{
    const std::vector<std::string>& pictures = settings_.PictureList;
    if (AllPicturesIdentical(pictures)) return 0;
    return static_cast<int32_t>(deck_.Next(pictures, settings_.RandomImage).value_or(0));
}

bool SlideShow::ChooseNextPicture()
{
    // Entries that cannot be shown are passed over at once: each tick tries
    // the list's length of entries at most, so a list of bad files cannot spin.
    const std::vector<std::string>& pictures = settings_.PictureList;
    for (size_t tried = 0; tried < pictures.size(); ++tried) {
        currentFile_ = pictures[static_cast<size_t>(ChooseIndex())];
        if (LoadCurrentPicture()) return true;
        if (AllPicturesIdentical(pictures)) break;  // trying it again changes nothing
    }
    return false;
}

bool SlideShow::LoadCurrentPicture()
{
    try {
        if (!platform_.Files.FileExists(currentFile_)) return false;
        BuildCaptionText();
        std::optional<std::vector<uint8_t>> bytes = platform_.Files.ReadAll(currentFile_);
        if (!bytes) return false;
        if (settings_.ImageEncrypt)
            for (uint8_t& b : *bytes) b = static_cast<uint8_t>(~b);
        return show_->LoadImageData(platform_.Files.HostPath(currentFile_), std::move(*bytes));
    } catch (...) {
        return false;  // the show keeps what it had
    }
}

void SlideShow::BuildCaptionText()
{
    show_->CaptionText = CaptionFor(settings_, currentFile_, platform_.Files.Style(), inPreview_);
    if (!show_->CaptionText.empty()) show_->Refresh();
}

int32_t SlideShow::DrawStyle() const
{
    const TransitionSet& set = settings_.TransitionSet;
    const std::vector<int> styles = set.Styles();
    if (std::none_of(styles.begin(), styles.end(), [](int s) { return s >= 1 && s <= kLastStyle; })) return 0;
    int32_t s;
    do {
        s = 1 + platform_.Random.Random(kLastStyle);
    } while (!set.Contains(s));
    return s;
}

bool SlideShow::StartTransition()
{
    try {
        if (settings_.PictureList.empty()) return false;
        if (show_->Busy()) {
            show_->Stop();
            ChooseNextPicture();
        }
        const int32_t style = DrawStyle();
        show_->RandomPlacement = settings_.RandomPosition;
        show_->Style = static_cast<uint8_t>(style);
        if (settings_.AllowReverseTransition) show_->SetReverse(platform_.Random.Random(3) == 0);
        if (settings_.ClearOldImage) {
            show_->Clear();
            show_->Refresh();
        }
        const uint64_t completionsBefore = completions_;
        show_->Start();
        return show_->Busy() || completions_ != completionsBefore;
    } catch (...) {
        return false;
    }
}

}  // namespace imagesaver
