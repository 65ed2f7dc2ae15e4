#include "platform/win32/gdi_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "base/win32/win32_text.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/gdi_font_fallback.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

FontSpec SpecOf(const Font& font, std::wstring_view face = {})
{
    return {font.Name,
            MulDiv(font.Size, 96, 72),
            (font.Style & kBold) != 0,
            (font.Style & kItalic) != 0,
            (font.Style & kUnderline) != 0,
            (font.Style & kStrikeOut) != 0,
            face};
}

// A memory DC with a font selected: the Font's, or its size and style in
// another face (one that has glyphs the Font's face lacks).
class FontDc {
public:
    explicit FontDc(const Font& font, std::wstring_view face = {}) : font_(dc_.Get(), CreateGdiFont(SpecOf(font, face)))
    {
    }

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

// The text in runs of one font each: the caption's font where it has the
// glyphs, another face where it has not. The height is the caption font's.
struct Layout {
    std::vector<FontRun> Runs;
    std::vector<int32_t> Widths;
    TextExtent Extent;
};

Layout LayOut(const Font& font, HDC own, const std::wstring& text)
{
    Layout layout{SplitByFont(own, text), {}, ExtentIn(own, text)};
    layout.Extent.Width = 0;
    for (const FontRun& run : layout.Runs) {
        const FontDc other(font, run.Face);
        const int32_t width = ExtentIn(run.Face.empty() || !other ? own : other.Get(), run.Text).Width;
        layout.Widths.push_back(width);
        layout.Extent.Width += width;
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
    for (size_t i = 0; i < layout.Runs.size(); ++i) {
        const FontRun& run = layout.Runs[i];
        const FontDc other(font, run.Face);
        const HDC runDc = run.Face.empty() || !other ? dc.Get() : other.Get();
        const HGDIOBJ previous = SelectObject(dc.Get(), GetCurrentObject(runDc, OBJ_FONT));
        SetTextAlign(dc.Get(), TA_BASELINE | TA_LEFT);
        ExtTextOutW(dc.Get(), penX, baseline, 0, nullptr, run.Text.data(), static_cast<UINT>(run.Text.size()), nullptr);
        SelectObject(dc.Get(), previous);
        penX += layout.Widths[i];
    }
    GdiFlush();
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3, dib.Bits() + row * stride,
                    static_cast<size_t>(width) * 3);
}

}  // namespace imagesaver::win32
