// The slide show's construction and the settings it copies onto the control.
#include "slideshow/slide_show.h"

#include "settings/media_lists.h"

#include <array>

namespace imagesaver {

namespace {

constexpr uint32_t kFirstTick = 100;       // milliseconds from creation to the first picture
constexpr uint32_t kPreparationPoll = 10;  // milliseconds between looks at a picture loading

// Indexed by EffectSpeed minus one, each pair being Step then Delay: speed 3 gives Step 4 and
// Delay 30.
constexpr std::array<EffectPace, 5> kEffectPaces{{
    {10, 1},  // 1, the fastest
    {6, 20},
    {4, 30},
    {2, 30},
    {1, 30},  // 5, the slowest
}};

uint8_t FontStyleOf(const SaverSettings& s)
{
    // Each set font flag adds its style bit; none set gives 0.
    return static_cast<uint8_t>((s.FontBold ? kBold : 0) | (s.FontItalic ? kItalic : 0) |
                                (s.FontUnderline ? kUnderline : 0) | (s.FontStrikeout ? kStrikeOut : 0));
}

void ApplyBackground(ShowControl& show, const SaverSettings& s, const FileSystem& files, bool inPreview)
{
    // None is set first, so every early return below leaves no background picture; the preview and
    // colour mode never load one.
    show.BackgroundFill = BackgroundMode::None;
    if (inPreview || s.Back_Mode_UseColor) return;
    // A network host the settings file names is not contacted unless network paths are allowed.
    if (IsNetworkPath(s.Back_Image_Filename) && !s.AllowNetworkPaths) return;
    if (!files.FileExists(s.Back_Image_Filename)) return;
    // The holder is made once and reused whenever the settings are applied again.
    if (!show.BackgroundImage) show.BackgroundImage = std::make_unique<PictureHolder>();
    try {
        // The mode is set before loading so that a load that throws falls back to None in the
        // handler.
        show.BackgroundFill = s.Back_Image_UseTiled ? BackgroundMode::Tiled : BackgroundMode::Stretched;
        show.LoadPictureFile(*show.BackgroundImage, files.HostPath(s.Back_Image_Filename));
    } catch (...) {
        show.BackgroundFill = BackgroundMode::None;
    }
}

}  // namespace

std::optional<EffectPace> PaceForEffectSpeed(int32_t effectSpeed)
{
    // Speeds 0 and 6, for example, give nothing, and ApplyShowSettings then leaves the control's
    // step and delay as they were.
    if (effectSpeed < 1 || effectSpeed > static_cast<int32_t>(kEffectPaces.size())) return std::nullopt;
    return kEffectPaces[static_cast<size_t>(effectSpeed - 1)];
}

SlideShow::SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, bool inPreview)
    : SlideShow(platform, settings, clientArea, inPreview, nullptr)
{
}

SlideShow::SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, DeskSeat seat)
    : SlideShow(platform, settings, clientArea, false, &seat)
{
}

SlideShow::SlideShow(SlideShowPlatform platform, const SaverSettings& settings, const Rect& clientArea, bool inPreview,
                     const DeskSeat* seat)
    : platform_(platform), settings_(settings), deck_(platform.Random, platform.History), inPreview_(inPreview)
{
    if (!platform_.Pictures)
        ownPictures_ = std::make_unique<PictureCatalog>(settings.PictureList, platform_.Files.Style());
    pictures_ = platform_.Pictures ? platform_.Pictures : ownPictures_.get();
    if (seat) {
        sharedDeck_ = &seat->Deck;
        // The seat is kept for Leave in the destructor, and the stagger position and count are
        // read at the first tick.
        seat_ = sharedDeck_->Join();
        staggerPosition_ = seat->Position;
        staggerCount_ = seat->Count;
    }
    intervalTimer_ = std::make_unique<Timer>(platform_.Timers, [this] { IntervalTimerTick(); });
    preparationTimer_ = std::make_unique<Timer>(platform_.Timers, [this] { PreparationTimerTick(); });
    // The preparation timer gets its poll interval now but stays off until an entry is prepared.
    preparationTimer_->SetInterval(kPreparationPoll);
    motionTimer_ = std::make_unique<Timer>(platform_.Timers, [this] { MotionTimerTick(); });
    show_ = std::make_unique<ShowControl>(platform_.Show);
    try {
        show_->SetColor(0);
        show_->Align = Alignment::Client;
        show_->SetBounds(clientArea.Left, clientArea.Top, RectWidth(clientArea), RectHeight(clientArea));
        show_->SetAutoSize(false);
        show_->SetBgMode(BackgroundMode::None);
        show_->SetCenter(true);
        show_->SetStretch(false);
        show_->SetStretchFine(false);
        // ApplySettings runs only after show_ exists, as it writes onto the control and may start
        // the motion timer.
        ApplySettings();
        show_->FitLargeImages = true;
        show_->PreviewMode = inPreview_;
        show_->OnComplete = [this](ShowControl&) { TransitionComplete(); };
        // The first tick comes after kFirstTick, while BeginRound starts preparing at once, so the
        // first picture may already be loaded by then.
        intervalTimer_->SetInterval(kFirstTick);
        intervalTimer_->SetEnabled(true);
        BeginRound();
    } catch (...) {
        // The slide show stays as far as it was built.
    }
}

SlideShow::~SlideShow()
{
    // The timers are stopped before the control goes, so no tick reaches a destroyed control.
    intervalTimer_->SetEnabled(false);
    preparationTimer_->SetEnabled(false);
    motionTimer_->SetEnabled(false);
    show_.reset();  // cancels a picture still loading
    // The seat is freed last, letting another show reuse its number.
    if (sharedDeck_) sharedDeck_->Leave(seat_);
}

void ApplyShowSettings(ShowControl& show, const SaverSettings& s, const FileSystem& files, bool inPreview)
{
    show.StretchSmallImages = s.StretchImage;
    show.SetColor(s.BackgroundColor);
    // An EffectSpeed outside 1 to 5 leaves the control's step and delay unchanged.
    if (const std::optional<EffectPace> pace = PaceForEffectSpeed(s.EffectSpeed)) {
        show.SetStep(pace->Step);
        show.SetDelay(pace->Delay);
    }
    show.CaptionPosition = s.Position;
    show.CaptionX = s.X;
    show.CaptionY = s.Y;
    show.CaptionFont = Font{s.FontName, s.FontSize, s.FontColor, FontStyleOf(s)};
    show.BlurredBackground = s.BlurredBackground;
    ApplyBackground(show, s, files, inPreview);
}

void SlideShow::ApplySettings()
{
    // Motion settings follow the look settings because ApplyMotion reads the control's Delay for
    // its frame period.
    ApplyShowSettings(*show_, settings_, platform_.Files, inPreview_);
    ApplyMotion();
}

}  // namespace imagesaver
