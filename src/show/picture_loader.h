// Loading a picture for the show control: decoding a file into an opaque
// bitmap (loading.cpp) and composing it for the next transition: fitted to
// the control, placed on its background, captioned and widened to cover the
// picture it replaces (composition.cpp). The control builds a loader for
// each load from its properties and hands it the members the load writes.
//
// A loader runs on whichever thread calls it: its settings are its own copy,
// the background image, the text renderer and the platform's pictures are
// only read (the renderer and the platform's pictures are safe to use from
// any thread), and it writes only its target. A load whose Cancel flag is
// set fails soon: the decoders look at it between rows, the loader between
// its steps.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/random.h"
#include "graphics/bitmap.h"
#include "show/motion_layers.h"
#include "show/picture.h"
#include "show/show_host.h"

namespace imagesaver {

// The size a fit to a w x h control gives a pw x ph picture (a picture that
// fits is enlarged only with `stretchSmall`); nothing when it stays as it is.
std::optional<std::pair<int32_t, int32_t>> FittedSize(int32_t pw, int32_t ph, int32_t w, int32_t h, bool stretchSmall);

// The size a picture stands at upright (after its EXIF orientation), read
// from its header; nothing when its format is not one of the core's or the
// header cannot be read.
std::optional<std::pair<int32_t, int32_t>> UprightPictureSize(const std::string& fileName,
                                                              const std::vector<uint8_t>& bytes) noexcept;
// Taller than wide as it stands upright.
bool IsPortraitPicture(const std::string& fileName, const std::vector<uint8_t>& bytes) noexcept;
// The gap of background between the two pictures of a pair on a control `width` wide.
int32_t PairGap(int32_t width);

class PictureLoader {
public:
    // A caption's text made from the picture file's bytes; it must not throw.
    using CaptionMaker = std::function<std::string(std::span<const uint8_t> file)>;

    // The caption drawn over a composed picture: one line, or several
    // separated by "\n", each centred (or, at (X, Y), set left).
    struct CaptionSettings {
        std::string Text;
        CaptionMaker FromFile;  // set: the text comes from the file instead
        Font TextFont;
        Bgr Color;         // the font's colour as pixels
        uint8_t Position;  // 0 none, 1 below the picture, 2 above it, 3 bottom, 4 top, 5 at (X, Y)
        int32_t X, Y;
    };

    // What a load reads from the control.
    struct Settings {
        Bgr Color;                      // the control's Color as pixels
        bool FollowsPicture;            // AutoSize with no alignment: the control takes each picture's size
        bool ComposeOnLoad;             // compose at all (else the decoded picture is the result)
        bool FitLargeImages;            // fit larger pictures to the control
        bool StretchSmallImages;        // ... and enlarge smaller ones
        bool PreviewMode;               // widen every picture beyond the control
        bool RandomPlacement;           // place a smaller picture at random on its background
        BackgroundMode BackgroundFill;  // None: Color; else how BackgroundImage fills (stretched unless tiled)
        const PictureHolder* BackgroundImage;
        bool BlurredBackground;  // the area the picture leaves shows it blurred and darkened (over BackgroundFill)
        CaptionSettings Caption;
        TextRenderer* Text;                         // none: captions measure and draw nothing
        PlatformPictures* Pictures;                 // none: only the core's formats
        RandomGenerator* Random = nullptr;          // random placement; none: the process's generator
        const std::atomic<bool>* Cancel = nullptr;  // set: the load fails soon
        // Make the layers a moving picture needs (Target::Motion): the picture is composed
        // on a canvas of the control's size, and not widened.
        bool Motion = false;
        // The largest size the moving picture is kept at, in percent of the control's size (its
        // largest zoom: at most 200, so that a zoom stays sharp without resampling more than it shows).
        int32_t MotionScalePercent = 200;
    };

    // The control's members a load writes, and its size.
    struct Target {
        PictureHolder& Picture;                         // every step assigns its result; the control hears of each
        Rect& ImageRect;                                // where the loaded picture lies in Picture
        std::unique_ptr<PictureHolder>& SourcePicture;  // the picture the next one must cover
        // Read at every step: assigning Picture resizes a control that follows it.
        const int32_t& Width;
        const int32_t& Height;
        // With Settings::Motion: the picture's layers, made anew by a load that composes (else emptied).
        std::shared_ptr<MotionLayers>* Motion = nullptr;
    };

    PictureLoader(const Settings& settings, const Target& target)
        : settings_(settings), target_(target), captionText_(settings.Caption.Text)
    {
    }

    // Loads and composes a picture file into Picture; true when it did. A
    // failure leaves Picture as the failing step left it and is not passed on.
    bool LoadImageFile(const std::string& fileName) noexcept;
    // The same for a file's bytes already in memory; `fileName`'s extension chooses the format.
    bool LoadImageData(const std::string& fileName, std::vector<uint8_t> bytes) noexcept;
    // Decodes a picture file into `target` as an opaque bitmap; raises on failure.
    void LoadPictureFile(PictureHolder& target, const std::string& fileName);
    // Two pictures side by side as one (pair_composition.cpp): each fitted to
    // half the control's width less half the gap, the pair centred with
    // PairGap of background between them, each with its own caption (the
    // first the settings' caption, the second `partnerCaption`), then widened
    // as one picture; ImageRect spans both. With Settings::Motion each half is a
    // moving part of its own (the caption layer holds both captions). True when
    // both loaded; a failure leaves the control's members as they were.
    bool LoadImagePair(const std::string& fileName, const std::vector<uint8_t>& bytes, const std::string& partnerName,
                       const std::vector<uint8_t>& partnerBytes, const std::string& partnerCaption) noexcept;

private:
    // The bytes of the picture being loaded, read at the first call and kept
    // for the load (one copy in memory); raises on failure.
    using ByteSource = std::function<const std::vector<uint8_t>&()>;

    // Decoding (loading.cpp).
    void LoadPicture(PictureHolder& target, const std::string& fileName, const ByteSource& read);
    bool LoadFitted(const std::string& fileName, const ByteSource& read, int32_t scale);
    void CheckCancel() const;
    // One picture of a pair: decoded and fitted to `scale` percent of width x height, nothing else.
    Bitmap24 LoadPairCell(const std::string& fileName, const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                          int32_t scale) const;

    // Composing; each step replaces Picture only at its end (composition.cpp).
    bool LoadImage(const std::string& fileName, const ByteSource& read) noexcept;
    void FitToControl(bool stretchSmall, int32_t scale);
    bool Moving() const { return settings_.Motion && target_.Motion; }
    void KeepMotionSource();
    // `source` fitted to width x height (enlarged only with StretchSmallImages), or as it is.
    Bitmap24 FittedFromSource(const Bitmap24& source, int32_t width, int32_t height) const;
    void KeepCaptionLayer();
    // The composed picture's size into `layers`, and the captions `drawCaptions` puts on a canvas of the
    // control's size as their caption layer (none: no captions).
    void FinishLayers(MotionLayers& layers, const std::function<void(Bitmap24&)>& drawCaptions);
    void ComposeBackground();
    void MakeCaptionText(const ByteSource& read);
    Bitmap24 Background(int32_t w, int32_t h) const;  // the colour or background image at w x h
    void ComposeCaption();
    // `text` placed by the caption settings within `cell` of the canvas, for a picture `imageHeight` high centred in
    // it.
    void DrawCaption(Bitmap24& canvas, const std::string& text, const Rect& cell, int32_t imageHeight);
    void KeepSourcePicture();
    void WidenPicture();

    const Settings settings_;
    const Target target_;
    std::string captionText_;
    Rect placed_;  // where the fitted picture lies in Picture, as composing moves it
};

}  // namespace imagesaver
