// The frame a form shows, kept in a 32-bit DIB section of the window's size
// selected into a memory DC: a paint widens the changed part of the
// control's PaintBuffer into it and hands the window that part with one
// BitBlt (a plain copy on a 32-bit screen, no format conversion by GDI).
#pragma once

#include <windows.h>

#include <cstdint>

#include "graphics/bitmap.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

class FrameSurface {
public:
    FrameSurface(int32_t width, int32_t height);
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;

    explicit operator bool() const { return static_cast<bool>(dib_); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Copies `area` of `buffer` (inside it) into the surface at `area` moved by (x, y).
    void Draw(const Bitmap24& buffer, const Rect& area, int32_t x, int32_t y);
    // Copies `area` of the surface to `dc` at the same place.
    void Present(HDC dc, const Rect& area) const;

private:
    int32_t width_, height_;
    MemoryDc dc_;
    DibSection dib_;
};

}  // namespace imagesaver::win32
