// GIF through giflib: the first image of the file on its logical screen.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "decode/formats.h"

namespace imagesaver::decode {
namespace {

constexpr const char* kFormat = "GIF";

struct Source {
    Bytes Data;
    size_t Position = 0;
};

extern "C" int GifOnRead(GifFileType* gif, GifByteType* out, int size)
{
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(std::max(size, 0)), source->Data.size() - source->Position);
    if (count > 0) std::memcpy(out, source->Data.data() + source->Position, count);
    source->Position += count;
    return static_cast<int>(count);
}

[[noreturn]] void FailWith(int error)
{
    const char* text = GifErrorString(error);
    Fail(kFormat, text != nullptr ? text : "unknown error");
}

class GifReader {
public:
    explicit GifReader(Bytes bytes) : source_{bytes}
    {
        int error = 0;
        gif_ = DGifOpen(&source_, GifOnRead, &error);
        if (gif_ == nullptr) FailWith(error);
    }
    ~GifReader() { DGifCloseFile(gif_, nullptr); }
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    GifFileType* operator->() { return gif_; }
    size_t Remaining() const { return source_.Data.size() - source_.Position; }
    GifFileType* Get() { return gif_; }
    void Check(int result)
    {
        if (result != GIF_OK) FailWith(gif_->Error);
    }

private:
    Source source_;
    GifFileType* gif_ = nullptr;
};

// The first image's place on the screen and its transparent index (-1: none).
struct Layout {
    int32_t ScreenWidth, ScreenHeight;
    int32_t Left, Top, Width, Height;
    bool Interlaced;
    int Transparent;
};

int TransparentIndex(GifReader& gif, int code, GifByteType* extension)
{
    int transparent = -1;
    if (code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr) {
        GraphicsControlBlock block;
        if (DGifExtensionToGCB(extension[0], extension + 1, &block) == GIF_OK) transparent = block.TransparentColor;
    }
    while (extension != nullptr) gif.Check(DGifGetExtensionNext(gif.Get(), &extension));
    return transparent;
}

// The output is bounded by the input before anything is allocated for it: an
// LZW code of at least 3 bits gives at most 4096 pixels, so image data too
// short to fill the image fails; and the screen around the image costs no data
// at all, so a screen far larger than its image (beyond a few megapixels) fails.
void CheckOutputBudget(const GifReader& gif, const Layout& layout)
{
    constexpr uint64_t kFreeScreenPixels = 4'000'000, kScreenPerImagePixel = 16;
    const uint64_t imagePixels = static_cast<uint64_t>(layout.Width) * static_cast<uint64_t>(layout.Height);
    const uint64_t screenPixels =
        static_cast<uint64_t>(layout.ScreenWidth) * static_cast<uint64_t>(layout.ScreenHeight);
    if (static_cast<uint64_t>(gif.Remaining()) * 8 / 3 * 4096 < imagePixels)
        Fail(kFormat, "image data too short for the image");
    if (screenPixels > std::max(kFreeScreenPixels, imagePixels * kScreenPerImagePixel))
        Fail(kFormat, "screen too large for its image");
}

// Reads up to the first image descriptor.
Layout ReadLayout(GifReader& gif)
{
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        gif.Check(DGifGetRecordType(gif.Get(), &record));
        if (record == TERMINATE_RECORD_TYPE) Fail(kFormat, "no image");
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            gif.Check(DGifGetExtension(gif.Get(), &code, &extension));
            const int index = TransparentIndex(gif, code, extension);
            if (code == GRAPHICS_EXT_FUNC_CODE) transparent = index;
        }
    }
    gif.Check(DGifGetImageDesc(gif.Get()));
    const GifImageDesc& image = gif->Image;
    CheckPictureSize(kFormat, image.Width, image.Height);
    Layout layout{gif->SWidth, gif->SHeight, image.Left,      image.Top,
                  image.Width, image.Height, image.Interlace, transparent};
    if (layout.ScreenWidth <= 0 || layout.ScreenHeight <= 0) {
        layout.ScreenWidth = image.Width, layout.ScreenHeight = image.Height, layout.Left = 0, layout.Top = 0;
    }
    CheckPictureSize(kFormat, layout.ScreenWidth, layout.ScreenHeight);
    CheckOutputBudget(gif, layout);
    return layout;
}

std::array<Bgr, 256> Palette(GifReader& gif, int transparent, Bgr background)
{
    const ColorMapObject* map = gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
    if (map == nullptr) Fail(kFormat, "no colour map");
    std::array<Bgr, 256> palette{};
    const int count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < count; ++i) palette[i] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red};
    if (transparent >= 0 && transparent < 256) palette[transparent] = background;
    return palette;
}

// Emits the screen row by row; `frameRow(y)` gives the image's indexes for its row y.
template <typename FrameRow>
void EmitScreen(const Layout& l, const std::array<Bgr, 256>& palette, Bgr background, RowSink& sink, FrameRow frameRow)
{
    std::vector<uint8_t> bgr(static_cast<size_t>(l.ScreenWidth) * 3);
    const int32_t left = std::min(l.Left, l.ScreenWidth), right = std::min(l.Left + l.Width, l.ScreenWidth);
    for (int32_t y = 0; y < l.ScreenHeight; ++y) {
        for (size_t i = 0; i < bgr.size(); i += 3)
            bgr[i] = background.B, bgr[i + 1] = background.G, bgr[i + 2] = background.R;
        if (y >= l.Top && y - l.Top < l.Height) {
            const uint8_t* indexes = frameRow(y - l.Top);
            for (int32_t x = left; x < right; ++x) {
                const Bgr c = palette[indexes[x - l.Left]];
                uint8_t* p = bgr.data() + static_cast<size_t>(x) * 3;
                p[0] = c.B, p[1] = c.G, p[2] = c.R;
            }
        }
        sink.Row(y, bgr.data());
    }
}

}  // namespace

PictureSize GifSize(Bytes bytes)
{
    GifReader gif(bytes);
    const Layout layout = ReadLayout(gif);
    return {layout.ScreenWidth, layout.ScreenHeight};
}

void DecodeGif(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    GifReader gif(bytes);
    const Layout layout = ReadLayout(gif);
    const auto palette = Palette(gif, layout.Transparent, options.Background);
    const auto width = static_cast<size_t>(layout.Width);
    sink.Begin(layout.ScreenWidth, layout.ScreenHeight);
    if (!layout.Interlaced) {
        // Image rows arrive in order: read each when the screen reaches it.
        std::vector<uint8_t> line(width);
        EmitScreen(layout, palette, options.Background, sink, [&](int32_t) {
            gif.Check(DGifGetLine(gif.Get(), line.data(), layout.Width));
            return line.data();
        });
        return;
    }
    // Interlaced: rows 0, 8, 16, ..., then 4, 12, ..., then 2, 6, ..., then 1, 3, ...; the whole
    // image is held (its size bounded by its data: CheckOutputBudget).
    std::vector<uint8_t> image(width * static_cast<size_t>(layout.Height));
    constexpr int32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t y = kStart[pass]; y < layout.Height; y += kStep[pass]) {
            CheckCancel(options);
            gif.Check(DGifGetLine(gif.Get(), image.data() + width * static_cast<size_t>(y), layout.Width));
        }
    }
    EmitScreen(layout, palette, options.Background, sink,
               [&](int32_t y) { return image.data() + width * static_cast<size_t>(y); });
}

}  // namespace imagesaver::decode
