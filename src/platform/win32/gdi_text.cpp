#include "platform/win32/gdi_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "base/win32/win32_text.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

// A memory DC with the font of a TFont selected.
class FontDc {
public:
    explicit FontDc(const TFont& font)
        : font_(dc_.Get(), CreateGdiFont({font.Name, MulDiv(font.Size, 96, 72), (font.Style & kBold) != 0,
                                          (font.Style & kItalic) != 0, (font.Style & kUnderline) != 0,
                                          (font.Style & kStrikeOut) != 0}))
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

}  // namespace

TextExtent GdiText::Measure(const TFont& font, const std::string& text)
{
    FontDc dc(font);
    if (!dc) return {};
    return ExtentIn(dc.Get(), Widen(text));
}

void GdiText::Draw(Bitmap24& target, int32_t x, int32_t y, const TFont& font, Bgr colour, const std::string& text)
{
    FontDc dc(font);
    if (!dc) return;
    const std::wstring wide = Widen(text);
    const TextExtent extent = ExtentIn(dc.Get(), wide);
    // Italic glyphs overhang their advance: leave room on both sides.
    const int32_t margin = std::max(2, extent.Height / 2);
    const TRect box{std::max(x - margin, 0), std::max(y, 0), std::min(x + extent.Width + margin, target.Width()),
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
    ExtTextOutW(dc.Get(), x - box.Left, y - box.Top, 0, nullptr, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    GdiFlush();
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3, dib.Bits() + row * stride,
                    static_cast<size_t>(width) * 3);
}

}  // namespace imagesaver::win32
