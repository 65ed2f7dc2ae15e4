/*
 * Draw widens a clipped area of a 24-bit buffer into the 32-bit DIB, and Present blits that area
 * out; both do nothing when the DIB failed.
 */
#include "platform/win32/frame_surface.h"

#include "graphics/xrgb_rows.h"

namespace imagesaver::win32 {

FrameSurface::FrameSurface(int32_t width, int32_t height)
    : width_(width), height_(height), dib_(dc_.Get(), width, height, 32)
{
}

void FrameSurface::Draw(const Bitmap24& buffer, const Rect& area, int32_t x, int32_t y)
{
    if (!dib_) return;
    // Moves the area into surface coordinates and clips it; moved back, it marks the buffer part
    // that is read.
    const Rect to = IntersectRect(OffsetRect(area, x, y), {0, 0, width_, height_});
    GdiFlush();  // GDI is done with the bits before they change
    WidenAreaToXrgb(buffer, OffsetRect(to, -x, -y), dib_.Bits(), static_cast<size_t>(width_) * 4, to.Left, to.Top);
}

void FrameSurface::Present(HDC dc, const Rect& area) const
{
    if (!dib_ || IsEmptyRect(area)) return;
    BitBlt(dc, area.Left, area.Top, RectWidth(area), RectHeight(area), dc_.Get(), area.Left, area.Top, SRCCOPY);
}

}  // namespace imagesaver::win32
