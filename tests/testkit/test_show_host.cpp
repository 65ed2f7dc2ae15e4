#include "testkit/test_show_host.h"

namespace imagesaver::testkit {

void TestParent::InvalidateRect(const TRect& area)
{
    invalidated.push_back(area);
    pending = UnionRect(pending, area);
}

void TestParent::UpdateNow()
{
    if (!control || pending.Left >= pending.Right || pending.Top >= pending.Bottom) return;
    const TRect area = OffsetRect(pending, -control->Left(), -control->Top());
    pending = {};
    if (control->WmPaint(area)) painted.push_back(area);
}

void TestPump::ProcessMessages()
{
    ++dispatches;
    main_.RunPending();
    if (onMessage) onMessage();
    clock_.Advance(tick);
}

Bitmap24 NumberedPicture(int32_t width, int32_t height, uint8_t seed)
{
    Bitmap24 picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(
                x, y,
                {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(seed + x / 256 + y / 256 * 8)});
    return picture;
}

}  // namespace imagesaver::testkit
