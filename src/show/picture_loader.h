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
#include "show/picture.h"
#include "show/show_host.h"

namespace imagesaver {

// The size a fit to a w x h control gives a pw x ph picture (a picture that
// fits is enlarged only with `stretchSmall`); nothing when it stays as it is.
std::optional<std::pair<int32_t, int32_t>> FittedSize(int32_t pw, int32_t ph, int32_t w, int32_t h, bool stretchSmall);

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
        CaptionSettings Caption;
        TextRenderer* Text;                         // none: captions measure and draw nothing
        PlatformPictures* Pictures;                 // none: only the core's formats
        RandomGenerator* Random = nullptr;          // random placement; none: the process's generator
        const std::atomic<bool>* Cancel = nullptr;  // set: the load fails soon
    };

    // The control's members a load writes, and its size.
    struct Target {
        PictureHolder& Picture;                         // every step assigns its result; the control hears of each
        Rect& ImageRect;                                // where the loaded picture lies in Picture
        std::unique_ptr<PictureHolder>& SourcePicture;  // the picture the next one must cover
        // Read at every step: assigning Picture resizes a control that follows it.
        const int32_t& Width;
        const int32_t& Height;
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

private:
    // The bytes of the picture being loaded, read at the first call and kept
    // for the load (one copy in memory); raises on failure.
    using ByteSource = std::function<const std::vector<uint8_t>&()>;

    // Decoding (loading.cpp).
    void LoadPicture(PictureHolder& target, const std::string& fileName, const ByteSource& read);
    bool LoadFitted(const std::string& fileName, const ByteSource& read);
    void CheckCancel() const;

    // Composing; each step replaces Picture only at its end (composition.cpp).
    bool LoadImage(const std::string& fileName, const ByteSource& read) noexcept;
    void FitToControl(bool stretchSmall);
    void ComposeBackground();
    void MakeCaptionText(const ByteSource& read);
    void ComposeCaption();
    void DrawCaption(Bitmap24& canvas);
    void KeepSourcePicture();
    void WidenPicture();

    const Settings settings_;
    const Target target_;
    std::string captionText_;
};

}  // namespace imagesaver
