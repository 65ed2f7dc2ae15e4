/*
 * Connects the test parent to the show control. InvalidateRect records each area and passes it to
 * the null parent window, and that window's paint callback records an area only when the control
 * reports painting it. The pump runs pending hand-overs, then the scripted message, then moves the
 * test clock on by one tick.
 */
#include "testkit/test_show_host.h"

namespace imagesaver::testkit {

TestParent::TestParent()
{
    window_.OnPaint = [this](const Rect& invalid) {
        // The window's invalid area is in parent coordinates, so it is shifted by the control's
        // position, e.g. a control at (10, 20) gets (15, 25) as (5, 5).
        const Rect area = OffsetRect(invalid, -control->Left(), -control->Top());
        if (control->HandlePaint(area)) painted.push_back(area);
    };
}

void TestParent::InvalidateRect(const Rect& area)
{
    invalidated.push_back(area);
    window_.InvalidateRect(area);
}

void TestParent::UpdateNow()
{
    if (control) window_.UpdateNow();  // without a control the area stays invalid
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
