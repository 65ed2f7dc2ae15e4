// A 24-bit top-down DIB section selected into its own memory DC, set to the
// nearest-pixel stretch mode: the system's drawing surface for the tests
// that compare our drawing with gdi32.
#pragma once

#include <windows.h>

#include <cstring>

#include "graphics/bitmap.h"

namespace imagesaver::testing {

// Owns a memory DC, a DIB section and the object the DC held before, and puts that object back
// before deleting both. Copying is deleted so that no two objects free the same handles.
class DibSection {
public:
    DibSection(int32_t width, int32_t height) : width_(width), height_(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top row, as in Bitmap24, and
        // whole rows can be copied straight across.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        // COLORONCOLOR drops rows and columns when shrinking instead of blending them, so each
        // stretched pixel is a copy of one source pixel.
        SetStretchBltMode(dc_, COLORONCOLOR);
    }
    ~DibSection()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool Valid() const { return dc_ && bitmap_ && bits_; }
    HDC Dc() const { return dc_; }

    void Load(const Bitmap24& picture)
    {
        // GdiFlush finishes any batched GDI drawing before the bits are read or written directly.
        GdiFlush();
        for (int32_t y = 0; y < height_; ++y) std::memcpy(Row(y), picture.Row(y), RowBytes());
    }
    Bitmap24 Save() const
    {
        GdiFlush();
        Bitmap24 picture(width_, height_);
        for (int32_t y = 0; y < height_; ++y) std::memcpy(picture.Row(y), Row(y), RowBytes());
        return picture;
    }
    bool Equals(const Bitmap24& picture) const
    {
        GdiFlush();
        for (int32_t y = 0; y < height_; ++y)
            if (std::memcmp(Row(y), picture.Row(y), RowBytes()) != 0) return false;
        return true;
    }
    Bgr Pixel(int32_t x, int32_t y) const
    {
        const uint8_t* p = Row(y) + static_cast<size_t>(x) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    size_t RowBytes() const { return static_cast<size_t>(width_) * 3; }
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a stride
    // of 16. The copies move only the 15 bytes.
    size_t Stride() const { return (RowBytes() + 3) & ~size_t{3}; }
    uint8_t* Row(int32_t y) const { return static_cast<uint8_t*>(bits_) + Stride() * static_cast<size_t>(y); }

    int32_t width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace imagesaver::testing
