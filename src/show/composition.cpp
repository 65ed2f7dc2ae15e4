// Composing a loaded picture for the next transition: fitted to the control,
// placed on its background, captioned, and widened to cover the picture it
// replaces. Each step replaces Picture only at its end.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "graphics/blurred_backdrop.h"
#include "graphics/colour.h"
#include "graphics/resample.h"
#include "graphics/tile_draw.h"
#include "show/picture_loader.h"

namespace imagesaver {

namespace {

struct CaptionLine {
    std::string Text;
    int32_t Width = 0, Height = 0;
};

// The caption's lines, each measured (nothing measures as 0 x 0).
std::vector<CaptionLine> MeasureLines(TextRenderer* text, const Font& font, const std::string& caption)
{
    std::vector<CaptionLine> lines;
    for (size_t start = 0; start <= caption.size();) {
        const size_t end = std::min(caption.find('\n', start), caption.size());
        CaptionLine line{caption.substr(start, end - start)};
        if (text) {
            const TextExtent extent = text->Measure(font, line.Text);
            line.Width = extent.Width;
            line.Height = extent.Height;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool PictureLoader::LoadImage(const std::string& fileName, const ByteSource& read) noexcept
{
    try {
        if (target_.Motion) target_.Motion->reset();
        const int32_t scale = Moving() ? settings_.MotionScalePercent : 100;
        if (!LoadFitted(fileName, read, scale)) {
            LoadPicture(target_.Picture, fileName, read);
            if (!settings_.ComposeOnLoad) return true;
            CheckCancel();
            if (settings_.FitLargeImages) FitToControl(settings_.StretchSmallImages, scale);
        }
        if (Moving()) KeepMotionSource();
        target_.ImageRect = {0, 0, target_.Picture.Width(), target_.Picture.Height()};
        placed_ = target_.ImageRect;
        CheckCancel();
        ComposeBackground();
        CheckCancel();
        MakeCaptionText(read);
        ComposeCaption();
        KeepSourcePicture();
        WidenPicture();
        if (Moving()) KeepCaptionLayer();
        return true;
    } catch (...) {
        // A picture that cannot be loaded or composed leaves the show as it is.
        return false;
    }
}

void PictureLoader::FitToControl(bool stretchSmall, int32_t scale)
{
    PictureHolder& picture = target_.Picture;
    if (!picture.HasGraphic()) return;
    const auto fitted = FittedSize(picture.Width(), picture.Height(), target_.Width * scale / 100,
                                   target_.Height * scale / 100, stretchSmall && scale == 100);
    if (fitted) picture.Assign(ResizePicture(*picture.Graphic(), fitted->first, fitted->second));
}

// The picture as loaded (up to MotionScalePercent of the control's size) becomes the moving
// picture's source; Picture goes on at its fitted size.
void PictureLoader::KeepMotionSource()
{
    PictureHolder& picture = target_.Picture;
    if (!picture.HasGraphic()) return;
    auto layers = std::make_shared<MotionLayers>();
    layers->Parts.push_back({*picture.Graphic(), {}});
    picture.Assign(FittedFromSource(layers->Parts.front().Source, target_.Width, target_.Height));
    *target_.Motion = std::move(layers);
}

Bitmap24 PictureLoader::FittedFromSource(const Bitmap24& source, int32_t width, int32_t height) const
{
    const auto fitted = FittedSize(source.Width(), source.Height(), width, height, settings_.StretchSmallImages);
    return fitted ? ResizePicture(source, fitted->first, fitted->second) : source;
}

// Where the moving picture lies, and its caption as a layer of its own.
void PictureLoader::KeepCaptionLayer()
{
    MotionLayers* layers = target_.Motion->get();
    if (!layers || layers->Parts.empty()) return;
    layers->Parts.front().Placed = placed_;
    std::function<void(Bitmap24&)> drawCaption;
    if (!captionText_.empty())
        drawCaption = [this](Bitmap24& canvas) {
            DrawCaption(canvas, captionText_, {0, 0, target_.Width, target_.Height}, RectHeight(placed_));
        };
    FinishLayers(*layers, drawCaption);
}

// The captions drawn once on black and once on white make the caption layer.
void PictureLoader::FinishLayers(MotionLayers& layers, const std::function<void(Bitmap24&)>& drawCaptions)
{
    layers.FrameWidth = target_.Picture.Width();
    layers.FrameHeight = target_.Picture.Height();
    if (!drawCaptions || settings_.Caption.Position == 0 || !settings_.Text) return;
    Bitmap24 onBlack(target_.Width, target_.Height), onWhite(target_.Width, target_.Height);
    onBlack.Fill({0, 0, 0});
    onWhite.Fill({255, 255, 255});
    drawCaptions(onBlack);
    drawCaptions(onWhite);
    layers.Caption = MakeCaptionLayer(onBlack, onWhite);
}

Bitmap24 PictureLoader::Background(int32_t w, int32_t h) const
{
    Bitmap24 composed(w, h);
    const PictureHolder* background = settings_.BackgroundImage;
    const Bitmap24* image = background && background->HasGraphic() ? background->Graphic() : nullptr;
    const BackgroundMode fill = settings_.BackgroundFill;
    if (fill == BackgroundMode::None || !image) {
        composed.Fill(settings_.Color);
    } else if (fill == BackgroundMode::Tiled) {
        TileDraw(composed, composed.Bounds(), *image);
    } else {
        composed = ResizePicture(*image, w, h);
    }
    return composed;
}

void PictureLoader::ComposeBackground()
{
    PictureHolder& picture = target_.Picture;
    const int32_t pw = picture.Width(), ph = picture.Height(), w = target_.Width, h = target_.Height;
    const bool random = settings_.RandomPlacement && (pw < w || ph < h);
    const bool blurred = settings_.BlurredBackground && picture.HasGraphic() && (pw < w || ph < h);
    const BackgroundMode fill = settings_.BackgroundFill;
    if (!random && !blurred && fill == BackgroundMode::None && !Moving()) return;
    int32_t x, y;
    if (random) {
        RandomGenerator& generator = settings_.Random ? *settings_.Random : ProcessRandom();
        x = generator.Random(w - pw);  // 0 .. W - PW - 1; an empty range gives 0
        y = generator.Random(h - ph);
    } else {
        x = (w - pw) / 2;
        y = (h - ph) / 2;
    }
    Bitmap24 composed = blurred ? BlurredBackdrop(*picture.Graphic(), w, h, {x, y, x + pw, y + ph}) : Background(w, h);
    if (const Bitmap24* graphic = picture.Graphic()) DrawBitmap(composed, x, y, *graphic);
    target_.ImageRect = {x, y, x + pw, y + ph};
    placed_ = OffsetRect(placed_, x, y);
    picture.Assign(std::move(composed));
}

namespace {

// Caption text with a one-pixel outline in a contrasting colour (dark around
// light text, light around dark text), so it reads on any picture.
void DrawOutlinedText(TextRenderer& text, Bitmap24& canvas, int32_t x, int32_t y, const Font& font, Bgr colour,
                      const std::string& line)
{
    const Bgr outline = ContrastingColour(colour);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) text.Draw(canvas, x + dx, y + dy, font, outline, line);
    text.Draw(canvas, x, y, font, colour, line);
}

}  // namespace

void PictureLoader::MakeCaptionText(const ByteSource& read)
{
    if (settings_.Caption.FromFile && settings_.Caption.Position != 0)
        captionText_ = settings_.Caption.FromFile(read());
}

void PictureLoader::ComposeCaption()
{
    if (captionText_.empty() || settings_.Caption.Position == 0) return;
    const int32_t w = target_.Width, h = target_.Height;
    Bitmap24 composed(w, h);
    composed.Fill(settings_.Color);
    if (const Bitmap24* graphic = target_.Picture.Graphic()) {
        DrawBitmap(composed, (w - graphic->Width()) / 2, (h - graphic->Height()) / 2, *graphic);
        placed_ = OffsetRect(placed_, (w - graphic->Width()) / 2, (h - graphic->Height()) / 2);
    }
    DrawCaption(composed, captionText_, {0, 0, w, h}, RectHeight(target_.ImageRect));
    target_.Picture.Assign(std::move(composed));
}

void PictureLoader::DrawCaption(Bitmap24& canvas, const std::string& text, const Rect& cell, int32_t imageHeight)
{
    const CaptionSettings& caption = settings_.Caption;
    if (text.empty() || caption.Position == 0) return;
    const int32_t w = RectWidth(cell), h = RectHeight(cell);
    const std::vector<CaptionLine> lines = MeasureLines(settings_.Text, caption.TextFont, text);
    int32_t tw = 0, th = 0;
    for (const CaptionLine& line : lines) {
        tw = std::max(tw, line.Width);
        th += line.Height;
    }
    int32_t x, y;
    if (caption.Position == 5) {
        x = std::max(caption.X, 0);
        y = std::max(caption.Y, 0);
        if (x > w) x = w - tw;
        if (y > h) y = h - th;
        x += cell.Left;
    } else {
        const int32_t top = (h - imageHeight) / 2;
        x = cell.Left + (w - tw) / 2;
        switch (caption.Position) {
            case 1:
                // Below the picture, or inside its bottom edge where the control has no room below it.
                y = top + imageHeight + 10;
                if (y + th > h) y = h - (th + 10);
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
    if (!settings_.Text) return;
    for (const CaptionLine& line : lines) {
        // Each line centred on the cell, also when the widest line is wider than the cell.
        const int32_t lineX = caption.Position == 5 ? x : std::max(cell.Left + (w - line.Width) / 2, cell.Left);
        DrawOutlinedText(*settings_.Text, canvas, lineX, y + cell.Top, caption.TextFont, caption.Color, line.Text);
        y += line.Height;
    }
}

void PictureLoader::KeepSourcePicture()
{
    std::unique_ptr<PictureHolder>& source = target_.SourcePicture;
    if (source) return;
    source = std::make_unique<PictureHolder>();
    source->Assign(target_.Picture);
}

void PictureLoader::WidenPicture()
{
    // A moving picture is composed at the control's size: it covers whatever came before.
    if (settings_.BackgroundFill != BackgroundMode::None || Moving()) return;
    PictureHolder& picture = target_.Picture;
    const std::unique_ptr<PictureHolder>& source = target_.SourcePicture;
    const int32_t pw = picture.Width(), ph = picture.Height();
    const bool preview = settings_.PreviewMode;
    const Rect reference =
        preview || !source ? Rect{0, 0, target_.Width, target_.Height} : Rect{0, 0, source->Width(), source->Height()};
    const int32_t tw = RectWidth(reference), th = RectHeight(reference);
    const bool widen = preview || tw > pw || th > ph;
    Bitmap24 widened;
    if (widen) {
        const int32_t nw = std::max(pw, tw) + 3, nh = std::max(ph, th) + 3;
        widened.Resize(nw, nh);
        widened.Fill(settings_.Color);
        const int32_t ox = (nw - pw) / 2 + 1, oy = (nh - ph) / 2 + 1;
        if (const Bitmap24* graphic = picture.Graphic()) DrawBitmap(widened, ox, oy, *graphic);
        target_.ImageRect = {ox, oy, ox + pw, oy + ph};
        placed_ = OffsetRect(placed_, ox, oy);
    }
    // The picture as loaded is the one the next must cover (copied into the kept one's memory).
    if (target_.SourcePicture)
        target_.SourcePicture->Assign(picture);
    else
        KeepSourcePicture();
    if (widen) picture.Assign(std::move(widened));
}

}  // namespace imagesaver
