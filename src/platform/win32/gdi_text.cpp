#include "platform/win32/gdi_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace imagesaver::win32 {

namespace {

// A memory DC with the font of a TFont selected; everything released when it goes.
class FontDc {
public:
    explicit FontDc(const TFont& font)
        : dc_(CreateCompatibleDC(nullptr)),
          font_(CreateFontA(-MulDiv(font.Size, 96, 72), 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                            (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                            (font.Style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str()))
    {
        if (dc_ && font_) previous_ = SelectObject(dc_, font_);
    }
    ~FontDc()
    {
        if (previous_) SelectObject(dc_, previous_);
        if (font_) DeleteObject(font_);
        if (dc_) DeleteDC(dc_);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ && font_; }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_ = nullptr;
};

// A top-down 24-bit DIB section selected into `dc` while the owner lives.
class DibSection {
public:
    DibSection(HDC dc, int32_t width, int32_t height) : dc_(dc)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_) previous_ = SelectObject(dc, bitmap_);
    }
    ~DibSection()
    {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    uint8_t* Bits() const { return static_cast<uint8_t*>(bits_); }
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace

TextExtent GdiText::Measure(const TFont& font, const std::string& text)
{
    FontDc dc(font);
    if (!dc) return {};
    SIZE size{};
    if (!GetTextExtentPoint32A(dc.Get(), text.data(), static_cast<int>(text.size()), &size)) return {};
    if (text.empty()) {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc.Get(), &metrics);
        size.cy = metrics.tmHeight;
    }
    return {size.cx, size.cy};
}

void GdiText::Draw(Bitmap24& target, int32_t x, int32_t y, const TFont& font, Bgr colour, const std::string& text)
{
    const TextExtent extent = Measure(font, text);
    // Italic glyphs overhang their advance: leave room on both sides.
    const int32_t margin = std::max(2, extent.Height / 2);
    const TRect box{std::max(x - margin, 0), std::max(y, 0), std::min(x + extent.Width + margin, target.Width()),
                    std::min(y + extent.Height, target.Height())};
    if (box.Left >= box.Right || box.Top >= box.Bottom) return;
    FontDc dc(font);
    if (!dc) return;
    const int32_t width = RectWidth(box), height = RectHeight(box);
    DibSection dib(dc.Get(), width, height);
    if (!dib) return;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(dib.Bits() + row * stride, target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3,
                    static_cast<size_t>(width) * 3);
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(colour.R, colour.G, colour.B));
    TextOutA(dc.Get(), x - box.Left, y - box.Top, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(target.Row(box.Top + row) + static_cast<size_t>(box.Left) * 3, dib.Bits() + row * stride,
                    static_cast<size_t>(width) * 3);
}

}  // namespace imagesaver::win32
