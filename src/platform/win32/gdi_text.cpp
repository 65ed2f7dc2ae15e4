#include "platform/win32/gdi_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/win32/win32_text.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/gdi_font_fallback.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

FontRequest RequestFor(const Font& font, std::wstring_view face = {})
{
    return {font.Name,
            MulDiv(font.Size, 96, 72),
            (font.Style & kBold) != 0,
            (font.Style & kItalic) != 0,
            (font.Style & kUnderline) != 0,
            (font.Style & kStrikeOut) != 0,
            face};
}

// A memory DC with the caption's font selected.
class FontDc {
public:
    explicit FontDc(const Font& font) : font_(dc_.Get(), CreateGdiFont(RequestFor(font))) {}

    HDC Get() const { return dc_.Get(); }
    explicit operator bool() const { return dc_ && font_; }

private:
    MemoryDc dc_;
    SelectedObject font_;
};

int Units(const std::wstring& text) { return static_cast<int>(text.size()); }

// The size of `text` in the DC's font; an empty text is one line high.
TextExtent ExtentIn(HDC dc, const std::wstring& text)
{
    SIZE size{};
    if (!GetTextExtentPoint32W(dc, text.data(), Units(text), &size)) return {};
    if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return {size.cx, size.cy};
}

// `font` selected into `dc` while the selection lives; the font stays its owner's.
class FontSelection {
public:
    FontSelection(HDC dc, HFONT font) : dc_(dc), previous_(font ? SelectObject(dc, font) : nullptr) {}
    ~FontSelection()
    {
        if (previous_) SelectObject(dc_, previous_);
    }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The text in runs of one font each: the caption's font where it has the
// glyphs, another face where it has not (made once, for measuring and
// drawing). The height is the caption font's.
struct Layout {
    struct Piece {
        FontRun Run;
        std::unique_ptr<GdiObject<HFONT>> OtherFont;  // none: the caption's font
        int32_t Width = 0;
        HFONT Font() const { return OtherFont ? OtherFont->Get() : nullptr; }
    };
    std::vector<Piece> Pieces;
    TextExtent Extent;
};

Layout LayOut(const Font& font, HDC own, const std::wstring& text)
{
    Layout layout{{}, ExtentIn(own, text)};
    layout.Extent.Width = 0;
    for (FontRun& run : SplitByFont(own, text)) {
        Layout::Piece piece{std::move(run), nullptr, 0};
        if (!piece.Run.Face.empty())
            piece.OtherFont = std::make_unique<GdiObject<HFONT>>(CreateGdiFont(RequestFor(font, piece.Run.Face)));
        const FontSelection selected(own, piece.Font());
        piece.Width = ExtentIn(own, piece.Run.Text).Width;
        layout.Extent.Width += piece.Width;
        layout.Pieces.push_back(std::move(piece));
    }
    return layout;
}

int32_t Ascent(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmAscent;
}

}  // namespace

TextExtent GdiText::Measure(const Font& font, const std::string& text)
{
    FontDc dc(font);
    if (!dc) return {};
    return LayOut(font, dc.Get(), Widen(text)).Extent;
}

void GdiText::Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour, const std::string& text)
{
    FontDc dc(font);
    if (!dc) return;
    const Layout layout = LayOut(font, dc.Get(), Widen(text));
    const TextExtent extent = layout.Extent;
    // Italic glyphs overhang their advance: leave room on both sides.
    const int32_t margin = std::max(2, extent.Height / 2);
    const Rect box{std::max(x - margin, 0), std::max(y, 0), std::min(x + extent.Width + margin, target.Width()),
                   std::min(y + extent.Height, target.Height())};
    if (box.Left >= box.Right || box.Top >= box.Bottom) return;
    const int32_t width = RectWidth(box), height = RectHeight(box);
    DibSection dib(dc.Get(), width, height);
    if (!dib) return;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(dib.Bits() + row * stride, target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3,
                    static_cast<size_t>(width) * 3);
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(colour.R, colour.G, colour.B));
    // Every run stands on the caption font's baseline.
    const int32_t baseline = y - box.Top + Ascent(dc.Get());
    int32_t penX = x - box.Left;
    SetTextAlign(dc.Get(), TA_BASELINE | TA_LEFT);
    for (const Layout::Piece& piece : layout.Pieces) {
        const FontSelection selected(dc.Get(), piece.Font());
        const std::wstring& run = piece.Run.Text;
        ExtTextOutW(dc.Get(), penX, baseline, 0, nullptr, run.data(), static_cast<UINT>(run.size()), nullptr);
        penX += piece.Width;
    }
    GdiFlush();
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3, dib.Bits() + row * stride,
                    static_cast<size_t>(width) * 3);
}

}  // namespace imagesaver::win32
