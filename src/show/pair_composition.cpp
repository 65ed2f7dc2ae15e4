// Two portrait pictures side by side on a landscape control: each fitted to
// its half, the pair centred with a gap of background between them, each
// captioned under itself. The background is the control's colour or
// background image, or each picture's own blurred copy behind its half. A
// pair loaded to move keeps each half as a moving part of its own, so that
// each pans and zooms inside its place while the rest stands still.
#include <algorithm>
#include <functional>
#include <memory>

#include "base/files/paths.h"
#include "decode/picture_decode.h"
#include "graphics/blurred_backdrop.h"
#include "graphics/orientation.h"
#include "show/picture_loader.h"

namespace imagesaver {

namespace {

// The gap is a fraction of the control's width, never less than a few pixels.
constexpr int32_t kPairGapDivisor = 48;
constexpr int32_t kMinPairGap = 4;

Rect Centred(const Bitmap24& picture, int32_t left, int32_t height)
{
    const int32_t top = (height - picture.Height()) / 2;
    return {left, top, left + picture.Width(), top + picture.Height()};
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

int32_t PairGap(int32_t width) { return std::max(kMinPairGap, width / kPairGapDivisor); }

std::optional<std::pair<int32_t, int32_t>> UprightPictureSize(const std::string& fileName,
                                                              const std::vector<uint8_t>& bytes) noexcept
{
    try {
        const std::optional<PictureFormat> format = ChoosePictureFormat(UpperExtension(fileName), bytes);
        if (!format) return std::nullopt;
        const PictureSize size = ReadPictureSize(*format, bytes);
        if (SwapsSides(size.Orientation)) return std::pair{size.Height, size.Width};
        return std::pair{size.Width, size.Height};
    } catch (...) {
        return std::nullopt;
    }
}

bool IsPortraitPicture(const std::string& fileName, const std::vector<uint8_t>& bytes) noexcept
{
    const auto size = UprightPictureSize(fileName, bytes);
    return size && size->second > size->first;
}

Bitmap24 PictureLoader::LoadPairCell(const std::string& fileName, const std::vector<uint8_t>& bytes, int32_t width,
                                     int32_t height, int32_t scale) const
{
    Settings cell = settings_;
    cell.FollowsPicture = false;
    cell.ComposeOnLoad = true;
    cell.FitLargeImages = true;  // a pair always fits its halves
    PictureHolder picture;
    Rect imageRect;
    std::unique_ptr<PictureHolder> source;
    PictureLoader loader(
        cell, {.Picture = picture, .ImageRect = imageRect, .SourcePicture = source, .Width = width, .Height = height});
    const ByteSource read = [&bytes]() -> const std::vector<uint8_t>& { return bytes; };
    if (!loader.LoadFitted(fileName, read, scale)) {
        loader.LoadPicture(picture, fileName, read);
        loader.FitToControl(cell.StretchSmallImages, scale);
    }
    if (!picture.HasGraphic()) throw PictureDecodeError("nothing decoded: " + fileName);
    return picture.Release();
}

bool PictureLoader::LoadImagePair(const std::string& fileName, const std::vector<uint8_t>& bytes,
                                  const std::string& partnerName, const std::vector<uint8_t>& partnerBytes,
                                  const std::string& partnerCaption) noexcept
{
    try {
        const int32_t w = target_.Width, h = target_.Height, gap = PairGap(w), half = std::max(1, (w - gap) / 2);
        // Moving, each half is loaded larger and kept as its part's source; the pair is composed from it fitted.
        std::shared_ptr<MotionLayers> layers = Moving() ? std::make_shared<MotionLayers>() : nullptr;
        const auto cell = [&](const std::string& name, const std::vector<uint8_t>& data) {
            Bitmap24 loaded = LoadPairCell(name, data, half, h, layers ? settings_.MotionScalePercent : 100);
            CheckCancel();
            if (!layers) return loaded;
            Bitmap24 fitted = FittedFromSource(loaded, half, h);
            layers->Parts.push_back({std::move(loaded), {}});
            return fitted;
        };
        const Bitmap24 first = cell(fileName, bytes);
        const Bitmap24 second = cell(partnerName, partnerBytes);
        const int32_t left = (w - (first.Width() + gap + second.Width())) / 2;
        const Rect firstRect = Centred(first, left, h), secondRect = Centred(second, firstRect.Right + gap, h);
        Bitmap24 composed;
        if (settings_.BlurredBackground) {
            const auto shifted = [](const Rect& r, int32_t dx) {
                return Rect{r.Left - dx, r.Top, r.Right - dx, r.Bottom};
            };
            composed.Resize(w, h);
            DrawBitmap(composed, 0, 0, BlurredBackdrop(first, w / 2, h, firstRect));
            DrawBitmap(composed, w / 2, 0, BlurredBackdrop(second, w - w / 2, h, shifted(secondRect, w / 2)));
        } else {
            composed = Background(w, h);
        }
        CheckCancel();
        DrawBitmap(composed, firstRect.Left, firstRect.Top, first);
        DrawBitmap(composed, secondRect.Left, secondRect.Top, second);
        MakeCaptionText([&bytes]() -> const std::vector<uint8_t>& { return bytes; });
        const auto drawCaptions = [&](Bitmap24& canvas) {
            DrawCaption(canvas, captionText_, {firstRect.Left, 0, firstRect.Right, h}, first.Height());
            DrawCaption(canvas, partnerCaption, {secondRect.Left, 0, secondRect.Right, h}, second.Height());
        };
        drawCaptions(composed);
        target_.ImageRect = Union(firstRect, secondRect);
        target_.Picture.Assign(std::move(composed));
        KeepSourcePicture();
        WidenPicture();
        if (layers) {
            layers->Parts[0].Placed = firstRect;
            layers->Parts[1].Placed = secondRect;
            const bool captioned = !captionText_.empty() || !partnerCaption.empty();
            FinishLayers(*layers, captioned ? std::function<void(Bitmap24&)>(drawCaptions) : nullptr);
            *target_.Motion = std::move(layers);
        }
        return true;
    } catch (...) {
        // A pair that cannot be loaded or composed leaves the show as it is.
        return false;
    }
}

}  // namespace imagesaver
