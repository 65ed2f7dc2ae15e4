// The slide show: one show control made into a show by an interval timer.
//
// The next picture of the catalog is chosen (at random or in order),
// captioned, loaded and composed on the control's worker thread while the
// current one is on screen: one picture ahead, prepared once the transition
// that brought in the current one has ended. An entry that cannot be shown
// is passed over at once for the next one, up to the list's length of
// entries in a round, so a list of bad files does not spin.
//
// At each tick the timer is switched off and the prepared picture comes in
// with a transition in a random style of TransitionSet; a tick whose picture
// is still loading waits for it (the preparation timer looks every few
// milliseconds) without holding the main thread. The timer is switched on
// again when the control reports the transition complete, so one picture
// follows the next after the transition's length plus ImageInterval seconds.
// A tick that starts no transition switches it on again at once, and a round
// that found nothing leaves the picture on screen (or, before the first,
// puts up a message saying there is nothing to show). While the catalog is
// still filling (its folders are being walked), a round with nothing left to
// try waits for it to change instead.
//
// Encrypted pictures (ImageEncrypt) are stored with every byte inverted; they
// are inverted back in memory and decoded from there, by the extension of
// their own name. Nothing is written to disk.
//
// A show may be one of several on one desk (a window a monitor): it then
// deals from the desk's SharedPictureDeck, and its first interval is longer
// by its share of the interval (StaggerDelay), so the monitors change their
// pictures one after another.
//
// With PortraitPairs, on a window wider than tall, the card dealt after a
// portrait picture is prepared with it: a portrait partner comes in beside
// it as one slide; a landscape card is put back on the deck and comes next.
//
// Everything here runs on the main thread; only the control's preparation
// runs on its worker, reading the picture's file through Files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/timer.h"
#include "base/files/file_system.h"
#include "captions/picture_caption.h"
#include "library/metadata_store.h"
#include "library/picture_catalog.h"
#include "library/play_history.h"
#include "settings/saver_settings.h"
#include "show/motion_governor.h"
#include "show/show_control.h"
#include "slideshow/picture_deck.h"
#include "slideshow/shared_picture_deck.h"

namespace imagesaver {

// What the slide show needs from the window that creates it; all of it outlives
// the slide show (the picture being prepared is read through Files on the
// control's worker until the slide show has gone).
struct SlideShowPlatform {
    ShowHost Show;  // the window the control is a child of
    TimerService& Timers;
    const FileSystem& Files;
    RandomGenerator& Random;
    // The pictures, kept up to date by the library; none: the show's own
    // catalog of the settings' PictureList, made when it is built.
    const PictureCatalog* Pictures = nullptr;
    // What the rounds dealt before (the show's own deck's); none: this run only.
    PlayHistory* History = nullptr;
    // What captions made from a template draw on; none: no place names.
    const CaptionSources* Captions = nullptr;
    // Where the metadata read for captions is kept; none: nowhere.
    MetadataStore* Metadata = nullptr;
};

// Where a full-screen show sits among the shows of one desk: the deck they
// share, and its place among them (for the stagger of its first interval).
struct DeskSeat {
    SharedPictureDeck& Deck;
    size_t Position = 0;
    size_t Count = 1;
};

class SlideShow {
public:
    // Builds the control over `clientArea` of the window, applies `settings`
    // (read at every tick, never copied) and starts the timer: the first
    // picture is chosen 100 ms later. The full-screen show passes
    // inPreview false, the preview true.
    SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, bool inPreview);
    // A full-screen show of one window among several, dealing from `seat`'s deck.
    SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, DeskSeat seat);
    SlideShow(const SlideShow&) = delete;
    SlideShow& operator=(const SlideShow&) = delete;
    ~SlideShow();

    // Asked at each tick once a picture is on screen: milliseconds to wait
    // before changing it (0: change now). The desk keeps its monitors' changes
    // apart with it.
    std::function<uint32_t()> PauseBeforeChange;

    ShowControl& Show() { return *show_; }
    Timer& IntervalTimer() { return *intervalTimer_; }
    const std::string& CurrentFile() const { return currentFile_; }
    // The picture beside CurrentFile in a portrait pair; empty when it came alone.
    const std::string& CurrentPartner() const { return currentPartner_; }
    // The list index of the picture dealt last; -1 before the first.
    int32_t SequenceIndex() const { return dealt_ ? static_cast<int32_t>(*dealt_) : -1; }
    bool InPreview() const { return inPreview_; }
    // A tick has come and waits for its picture to finish loading.
    bool WaitingForPicture() const { return tickWaiting_; }
    // The interval's ticks so far.
    uint64_t Ticks() const { return ticks_; }

private:
    // Where the next picture stands.
    enum class NextPicture : uint8_t {
        None,       // no round under way: the last one was brought in or gave up
        Preparing,  // an entry is loading on the worker
        Ready,      // an entry has loaded and waits for the tick
        NotFound,   // the round tried its entries and none loaded
        Awaiting,   // nothing left to try while the catalog is still filling: looked at again soon
    };

    SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, bool inPreview,
              const DeskSeat* seat);
    void ApplySettings();
    void IntervalTimerTick();
    void PreparationTimerTick();
    void MotionTimerTick();
    void ApplyMotion();
    void TransitionComplete();
    void BeginRound();
    void PrepareNextEntry();
    void BringInWhenReady();
    void BringIn();
    void ShowNothingToShow();
    uint32_t ChooseIndex();
    // Fills the settings' caption template in for the picture at `index`, `path`.
    PictureLoader::CaptionMaker CaptionMakerFor(uint32_t index, const std::string& path) const;
    PicturePreparer::ReadBytes ReaderFor(const std::string& path) const;
    // Portrait pairs (portrait_pairs.cpp): the cards dealt as the partner of
    // the picture being prepared, and what becomes of them once it is taken.
    bool PairsPortraits() const;
    std::vector<PicturePreparer::Partner> DealPartners();
    void PartnersTaken(std::optional<size_t> used);
    bool StartTransition();
    int32_t DrawStyle() const;

    SlideShowPlatform platform_;
    const SaverSettings& settings_;
    // Declared before the control: the control is destroyed first, and
    // its completion handler reaches nothing that is gone.
    std::unique_ptr<Timer> intervalTimer_;
    std::unique_ptr<Timer> preparationTimer_;  // armed while an entry loads
    std::unique_ptr<Timer> motionTimer_;      // armed while pictures pan and zoom: draws the frames between transitions
    std::optional<MotionGovernor> governor_;  // stops the motion the machine cannot keep up with
    std::unique_ptr<ShowControl> show_;
    std::string currentFile_;
    std::string preparedFile_;    // the entry being prepared, or prepared
    std::string currentPartner_;  // the picture beside currentFile_, if any
    struct DealtCard {
        size_t Index;
        std::string Path;
    };
    std::vector<DealtCard> partnerCards_;          // dealt as possible partners of preparedFile_, in order
    std::unique_ptr<PictureCatalog> ownPictures_;  // made from PictureList when the platform gives none
    const PictureCatalog* pictures_ = nullptr;
    PictureDeck deck_;
    SharedPictureDeck* sharedDeck_ = nullptr;  // the desk's, dealt from instead of deck_
    SharedPictureDeck::Seat seat_ = 0;
    size_t staggerPosition_ = 0, staggerCount_ = 1;
    bool staggered_ = false;       // the first interval has had its stagger
    std::optional<size_t> dealt_;  // the list index dealt last
    NextPicture next_ = NextPicture::None;
    size_t triesLeft_ = 0;            // entries the round may still try
    uint64_t awaitedGeneration_ = 0;  // the catalog as it was when the round began awaiting
    bool tickWaiting_ = false;        // a tick waits for the next picture
    bool inPreview_ = false;
    uint64_t completions_ = 0;
    uint64_t ticks_ = 0;
    bool shownAny_ = false;      // a picture has been brought in
    bool messageShown_ = false;  // the nothing-to-show message is on screen
};

// True when no two present entries of `pictures` differ (exact comparison); true for none or one.
bool AllPicturesIdentical(const PictureCatalog& pictures);

// The message of a show that has nothing it can show, line by line.
std::vector<std::string> NothingToShowLines(const PictureCatalog& pictures);

// The caption for `path` by the caption settings; empty for none.
std::string CaptionFor(const SaverSettings& settings, const std::string& path, PathStyle style, bool inPreview);
// True when captions are drawn at all: a position, not hidden, not the preview.
bool ShowsCaptions(const SaverSettings& settings, bool inPreview);

// Copies what `settings` say about a picture's look onto `show`: colour,
// pace, caption placement and font, background picture (read through
// `files`; none in a preview), blurred background.
void ApplyShowSettings(ShowControl& show, const SaverSettings& settings, const FileSystem& files, bool inPreview);

// Step and Delay of the control for an EffectSpeed; nothing for a speed outside 1..5.
struct EffectPace {
    int32_t Step;
    uint16_t Delay;
};
std::optional<EffectPace> PaceForEffectSpeed(int32_t effectSpeed);

}  // namespace imagesaver
