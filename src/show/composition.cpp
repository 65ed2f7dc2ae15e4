// Composing a loaded picture for the next transition: fitted to the control,
// placed on its background, captioned, and widened to cover the picture it
// replaces. Each step replaces Picture only at its end.
#include "base/random.h"
#include "show/show_control.h"
#include "graphics/resample.h"
#include "graphics/tile_draw.h"

namespace imagesaver {

namespace {

int32_t TextWidthOrZero(TextRenderer* text, const TFont& font, const std::string& s, TextExtent& extent)
{
    extent = text ? text->Measure(font, s) : TextExtent{};
    return extent.Width;
}

}  // namespace

void ShowControl::LoadImage(const std::string& fileName, const ByteSource& read) noexcept
{
    try {
        if (!LoadFittedJpeg(fileName, read)) {
            LoadPicture(picture_, fileName, read);
            if (!ComposeOnLoad) return;
            if (FitLargeImages) FitToControl(StretchSmallImages);
        }
        ImageRect = {0, 0, picture_.Width(), picture_.Height()};
        ComposeBackground();
        ComposeCaption();
        KeepSourcePicture();
        WidenPicture();
    } catch (...) {
        // A picture that cannot be loaded or composed leaves the show as it is.
    }
}

void ShowControl::FitToControl(bool stretchSmall)
{
    if (!picture_.HasGraphic()) return;
    const auto fitted = FittedSize(picture_.Width(), picture_.Height(), width_, height_, stretchSmall);
    if (fitted) picture_.Assign(ResizePicture(*picture_.Graphic(), fitted->first, fitted->second));
}

void ShowControl::ComposeBackground()
{
    const int32_t pw = picture_.Width(), ph = picture_.Height(), w = width_, h = height_;
    const bool random = RandomPlacement && (pw < w || ph < h);
    if (!random && BackgroundFill == 0) return;
    Bitmap24 composed(w, h);
    const Bitmap24* image = BackgroundImage && BackgroundImage->HasGraphic() ? BackgroundImage->Graphic() : nullptr;
    if (BackgroundFill == 0 || !image) {
        composed.Fill(ColorPixels());
    } else if (BackgroundFill == 1) {
        TileDraw(composed, composed.Bounds(), *image);
    } else {
        composed = ResizePicture(*image, w, h);
    }
    int32_t x, y;
    if (random) {
        x = ProcessRandom().Random(w - pw);  // 0 .. W - PW - 1; an empty range gives 0
        y = ProcessRandom().Random(h - ph);
    } else {
        x = (w - pw) / 2;
        y = (h - ph) / 2;
    }
    if (const Bitmap24* graphic = picture_.Graphic()) DrawBitmap(composed, x, y, *graphic);
    picture_.Assign(std::move(composed));
}

void ShowControl::ComposeCaption()
{
    if (CaptionText.empty() || CaptionPosition == 0) return;
    const int32_t w = width_, h = height_;
    Bitmap24 composed(w, h);
    composed.Fill(ColorPixels());
    if (const Bitmap24* graphic = picture_.Graphic())
        DrawBitmap(composed, (w - graphic->Width()) / 2, (h - graphic->Height()) / 2, *graphic);
    DrawCaption(composed);
    picture_.Assign(std::move(composed));
}

void ShowControl::DrawCaption(Bitmap24& canvas)
{
    if (CaptionText.empty() || CaptionPosition == 0) return;
    const int32_t w = width_, h = height_;
    TextExtent extent;
    const int32_t tw = TextWidthOrZero(host_.Text, CaptionFont, CaptionText, extent), th = extent.Height;
    int32_t x, y;
    if (CaptionPosition == 5) {
        x = std::max(CaptionX, 0);
        y = std::max(CaptionY, 0);
        if (x > w) x = w - tw;
        if (y > h) y = h - th;
    } else {
        const int32_t ih = RectHeight(ImageRect), top = (h - ih) / 2;
        x = (w - tw) / 2;
        switch (CaptionPosition) {
            case 1:
                y = top + ih + 10;
                break;
            case 2:
                y = top - (th + 10);
                break;
            case 4:
                y = 10;
                break;
            default:
                y = h - (th + 10);
                break;
        }
        y = std::max(y, 10);
        x = std::max(x, 0);
    }
    if (host_.Text)
        host_.Text->Draw(canvas, x, y, CaptionFont, host_.Parent.ColorToBgr(CaptionFont.Color), CaptionText);
}

void ShowControl::KeepSourcePicture()
{
    if (SourcePicture) return;
    SourcePicture = std::make_unique<TPicture>();
    SourcePicture->Assign(picture_);
}

void ShowControl::WidenPicture()
{
    if (BackgroundFill != 0) return;
    const int32_t pw = picture_.Width(), ph = picture_.Height();
    const TRect reference =
        PreviewMode || !SourcePicture ? ClientRect() : TRect{0, 0, SourcePicture->Width(), SourcePicture->Height()};
    const int32_t tw = RectWidth(reference), th = RectHeight(reference);
    const bool widen = PreviewMode || tw > pw || th > ph;
    Bitmap24 widened;
    if (widen) {
        const int32_t nw = std::max(pw, tw) + 3, nh = std::max(ph, th) + 3;
        widened.Resize(nw, nh);
        widened.Fill(ColorPixels());
        const int32_t ox = (nw - pw) / 2 + 1, oy = (nh - ph) / 2 + 1;
        if (const Bitmap24* graphic = picture_.Graphic()) DrawBitmap(widened, ox, oy, *graphic);
        ImageRect = {ox, oy, ox + pw, oy + ph};
    }
    SourcePicture.reset();
    KeepSourcePicture();
    if (widen) picture_.Assign(std::move(widened));
}

}  // namespace imagesaver
