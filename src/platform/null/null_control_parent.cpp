/*
 * Gathers the invalidated rectangles into their union until UpdateNow paints it.
 */
#include "platform/null/null_control_parent.h"

#include <utility>

namespace imagesaver::null {

void NullControlParent::InvalidateRect(const Rect& area) { invalid_ = UnionRect(invalid_, area); }

void NullControlParent::UpdateNow()
{
    if (!OnPaint || IsEmptyRect(invalid_)) return;
    // The area is cleared before OnPaint runs, so any invalidation made while painting waits for
    // the next update.
    OnPaint(std::exchange(invalid_, Rect{}));
}

}  // namespace imagesaver::null
