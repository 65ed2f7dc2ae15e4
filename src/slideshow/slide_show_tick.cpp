// The slide show's clock: choosing the next picture, its caption, and the
// transition that brings it in.
#include <algorithm>
#include <limits>

#include "base/files/paths.h"
#include "slideshow/monitor_layout.h"
#include "slideshow/slide_show.h"
#include "slideshow/template_caption.h"
#include "captions/caption_template.h"
#include "transitions/style_count.h"

namespace imagesaver {

namespace {

// Seconds are multiplied in 64 bits and clamped: 5 gives 5000, a negative value gives 0, and
// anything beyond the uint32_t range gives its maximum.
uint32_t IntervalMilliseconds(int32_t seconds)
{
    const int64_t ms = static_cast<int64_t>(seconds) * 1000;
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

bool AllPicturesIdentical(const PictureCatalog& pictures)
{
    // Only present slots are compared against the first present path, so a catalog with none or
    // one present gives true.
    std::optional<std::string> first;
    for (uint32_t i = 0; i < pictures.Slots(); ++i) {
        if (!pictures.Present(i)) continue;
        std::string path = pictures.Path(i);
        if (!first)
            first = std::move(path);
        else if (path != *first)
            return false;
    }
    return true;
}

bool ShowsCaptions(const SaverSettings& s, bool inPreview) { return !s.ForceHide && s.Position != 0 && !inPreview; }

// Built as folder part, base name and extension as the flags allow, with AdditionalText put in
// front; hidden captions or the preview give an empty string.
std::string CaptionFor(const SaverSettings& s, const std::string& path, PathStyle style, bool inPreview)
{
    if (!ShowsCaptions(s, inPreview)) return "";
    std::string text;
    if (s.IncludeFilename) {
        text = BaseFileName(path, style);
        if (s.Filepath) text = std::string(FolderPart(path, style)) + text;
        if (s.FileExt) text += ExtensionPart(path, style);
    }
    if (s.IncludeAdditionalText) text = s.AdditionalText + text;
    return text;
}

PictureLoader::CaptionMaker SlideShow::CaptionMakerFor(uint32_t index, const std::string& path) const
{
    // No maker when there is no template or captions are not drawn.
    if (settings_.CaptionTemplate.empty() || !ShowsCaptions(settings_, inPreview_)) return nullptr;
    const PictureCatalog& pictures = *pictures_;
    const std::string& text = settings_.CaptionTemplate;
    // Numbering walks the catalog: only for a template that shows numbers.
    const uint32_t number = TemplateHasField(text, "n") ? PictureNumber(pictures, index) : 0;
    return TemplateCaptionMaker(text, path, platform_.Files, number, static_cast<uint32_t>(pictures.Count()),
                                platform_.Captions ? *platform_.Captions : CaptionSources{}, platform_.Metadata);
}

void SlideShow::IntervalTimerTick()
{
    // Switched off first so the timer cannot tick during the transition; TransitionComplete or
    // BringIn switches it on again.
    intervalTimer_->SetEnabled(false);
    // Once a picture is up, a positive pause re-arms the timer for that pause and returns without
    // counting a tick.
    if (shownAny_ && PauseBeforeChange) {
        if (const uint32_t pause = PauseBeforeChange(); pause > 0) {
            intervalTimer_->SetInterval(pause);
            intervalTimer_->SetEnabled(true);
            return;
        }
    }
    uint32_t interval = IntervalMilliseconds(settings_.ImageInterval);
    // The stagger is added to the first full interval only; if the sum would overflow uint32_t,
    // the interval stays unstaggered.
    if (!staggered_) {
        staggered_ = true;
        const uint32_t stagger = StaggerDelay(staggerPosition_, staggerCount_, interval);
        interval = interval > std::numeric_limits<uint32_t>::max() - stagger ? interval : interval + stagger;
    }
    // Only the interval is set; the timer stays off until the transition completes or no
    // transition starts.
    intervalTimer_->SetInterval(interval);
    ++ticks_;
    tickWaiting_ = true;
    BringInWhenReady();
}

void SlideShow::TransitionComplete()
{
    // The count lets StartTransition tell whether the transition completed inside Start.
    ++completions_;
    intervalTimer_->SetEnabled(true);
    BeginRound();
}

void SlideShow::BeginRound()
{
    // A round is never begun over a picture already loading or loaded, so the show stays at most
    // one picture ahead.
    if (next_ == NextPicture::Preparing || next_ == NextPicture::Ready) return;  // one picture ahead at most
    // A round may try as many entries as the catalog holds, so a list of bad files ends in
    // NotFound instead of looping.
    triesLeft_ = pictures_->Count();
    PrepareNextEntry();
}

void SlideShow::PrepareNextEntry()
{
    const PictureCatalog& pictures = *pictures_;
    // Out of tries or entries: while the catalog is filling, the round awaits a change of its
    // Generation, which the preparation timer checks; otherwise it is NotFound.
    if (triesLeft_ == 0 || pictures.Count() == 0) {
        next_ = pictures.Filling() ? NextPicture::Awaiting : NextPicture::NotFound;
        awaitedGeneration_ = pictures.Generation();
        if (next_ == NextPicture::Awaiting) preparationTimer_->SetEnabled(true);
        return;
    }
    --triesLeft_;
    // With all entries the same, this try is the last one.
    if (AllPicturesIdentical(pictures)) triesLeft_ = 0;  // trying it again changes nothing
    const uint32_t index = ChooseIndex();
    preparedFile_ = pictures.Path(index);
    // The captions are set on the control before PrepareImage, which prepares the picture with
    // them; DealPartners runs after preparedFile_ is set, as its cards are dealt as that picture's
    // partners.
    show_->CaptionText = CaptionFor(settings_, preparedFile_, platform_.Files.Style(), inPreview_);
    show_->CaptionFromFile = CaptionMakerFor(index, preparedFile_);
    show_->PrepareImage(platform_.Files.HostPath(preparedFile_), ReaderFor(preparedFile_), DealPartners());
    next_ = NextPicture::Preparing;
    preparationTimer_->SetEnabled(true);
}

PicturePreparer::ReadBytes SlideShow::ReaderFor(const std::string& path) const
{
    // Files is captured by reference, the path and the ImageEncrypt flag by value, since the
    // reader runs on the control's worker. A missing file gives nothing, and each byte of an
    // encrypted file is inverted back in memory.
    return [&files = platform_.Files, path, inverted = settings_.ImageEncrypt] {
        std::optional<std::vector<uint8_t>> bytes;
        if (files.FileExists(path)) bytes = files.ReadAll(path);
        if (bytes && inverted)
            for (uint8_t& b : *bytes) b = static_cast<uint8_t>(~b);
        return bytes;
    };
}

void SlideShow::PreparationTimerTick()
{
    if (next_ == NextPicture::Awaiting) {
        const PictureCatalog& pictures = *pictures_;
        // While the catalog still fills and has not changed, this poll does nothing and the timer
        // keeps polling.
        if (pictures.Filling() && pictures.Generation() == awaitedGeneration_) return;
        preparationTimer_->SetEnabled(false);
        // Once the catalog has changed or finished filling, a fresh round starts with a full count
        // of tries, and a waiting tick is served right away.
        triesLeft_ = pictures.Count();
        PrepareNextEntry();
        BringInWhenReady();
        return;
    }
    const ShowControl::Preparation state = show_->PreparationState();
    // Still loading: the timer stays on and looks again after kPreparationPoll.
    if (state == ShowControl::Preparation::Running) return;
    preparationTimer_->SetEnabled(false);
    if (state == ShowControl::Preparation::Loaded) {
        next_ = NextPicture::Ready;
    } else {
        // A failed load is taken and dropped, its partner cards released, and the next entry tried
        // with one try fewer.
        show_->TakePreparedImage();  // gives the failed one up
        PartnersTaken(std::nullopt);
        PrepareNextEntry();  // passed over at once
    }
    BringInWhenReady();
}

void SlideShow::BringInWhenReady()
{
    // Without a waiting tick, a ready picture stays ready until IntervalTimerTick calls here.
    if (!tickWaiting_) return;
    if (next_ == NextPicture::Ready) {
        tickWaiting_ = false;
        BringIn();
    } else if (next_ == NextPicture::NotFound) {
        tickWaiting_ = false;
        next_ = NextPicture::None;
        // Nothing new to bring in: no transition of a picture onto itself.
        if (!shownAny_) ShowNothingToShow();
        // With an empty catalog the interval timer stays off and no round begins here.
        if (pictures_->Count() == 0) return;
        intervalTimer_->SetEnabled(true);
        BeginRound();
    }
    // Still preparing: the preparation timer comes back here when it has finished.
}

void SlideShow::BringIn()
{
    next_ = NextPicture::None;
    // A transition still running is stopped before its picture is replaced.
    if (show_->Busy()) show_->Stop();
    const bool taken = show_->TakePreparedImage();
    // TakenPartner is an index into partnerCards_, read here before PartnersTaken handles the
    // cards.
    const std::optional<size_t> partner = taken ? show_->TakenPartner() : std::nullopt;
    if (taken) {
        currentFile_ = preparedFile_;
        currentPartner_ = partner ? partnerCards_[*partner].Path : std::string();
        shownAny_ = true;
        // The history records the main card dealt last and, when a partner came in, its card too.
        if (platform_.History && dealt_) platform_.History->Shown(static_cast<uint32_t>(*dealt_));
        if (platform_.History && partner)
            platform_.History->Shown(static_cast<uint32_t>(partnerCards_[*partner].Index));
        // The shared deck learns what this seat shows, so the other seats avoid it.
        if (sharedDeck_)
            sharedDeck_->Shown(seat_, partner ? std::vector{currentFile_, currentPartner_} : std::vector{currentFile_});
    }
    PartnersTaken(partner);
    if (taken) {
        // A transition that ends begins the next round; one that does not
        // start gets no completion, and the timer goes on from here.
        if (StartTransition()) return;
    }
    intervalTimer_->SetEnabled(true);
    BeginRound();
}

uint32_t SlideShow::ChooseIndex()
{
    const PictureCatalog& pictures = *pictures_;
    // When every entry is the same, the first present slot is used without dealing, and dealt_
    // keeps its earlier value.
    if (AllPicturesIdentical(pictures)) {
        for (uint32_t i = 0; i < pictures.Slots(); ++i)
            if (pictures.Present(i)) return i;
    }
    dealt_ = sharedDeck_ ? sharedDeck_->Next(seat_, pictures, settings_.RandomImage)
                         : deck_.Next(pictures, settings_.RandomImage);
    // An empty deal falls back to index 0.
    return static_cast<uint32_t>(dealt_.value_or(0));
}

int32_t SlideShow::DrawStyle() const
{
    const TransitionSet& set = settings_.TransitionSet;
    const std::vector<int> styles = set.Styles();
    // When the set lists no style from 1 to kLastStyle, style 0 is used and the draw loop below is
    // skipped.
    if (std::none_of(styles.begin(), styles.end(), [](int s) { return s >= 1 && s <= kLastStyle; })) return 0;
    int32_t s;
    do {
        // Styles are drawn again until the set contains one.
        s = 1 + platform_.Random.Random(kLastStyle);
    } while (!set.Contains(s));
    return s;
}

bool SlideShow::StartTransition()
{
    try {
        if (pictures_->Count() == 0) return false;
        const int32_t style = DrawStyle();
        show_->RandomPlacement = settings_.RandomPosition;
        show_->Style = static_cast<uint8_t>(style);
        // Reversal is chosen only when Random(3) draws 0.
        if (settings_.AllowReverseTransition) show_->SetReverse(platform_.Random.Random(3) == 0);
        if (settings_.ClearOldImage) {
            show_->Clear();
            show_->Refresh();
        }
        const uint64_t completionsBefore = completions_;
        show_->Start();
        // The transition counts as started if the control is still busy, or if it already reported
        // completion inside Start.
        return show_->Busy() || completions_ != completionsBefore;
    } catch (...) {
        // A transition that throws counts as not started, so BringIn switches the timer on itself.
        return false;
    }
}

}  // namespace imagesaver
