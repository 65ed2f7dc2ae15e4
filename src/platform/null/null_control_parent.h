// The control's parent window without a window system: it keeps the invalid
// area, and UpdateNow hands it to whoever paints the window.
#pragma once

#include <functional>

#include "show/show_host.h"

namespace imagesaver::null {

class NullControlParent final : public ControlParent {
public:
    void InvalidateRect(const Rect& area) override;
    // Hands the invalid area to OnPaint, after which the window is valid. With
    // nothing invalid, or no OnPaint, nothing happens: the area stays invalid.
    void UpdateNow() override;

    const Rect& InvalidArea() const { return invalid_; }

    // Paints `area` (the window's coordinates).
    std::function<void(const Rect& area)> OnPaint;

private:
    Rect invalid_;
};

}  // namespace imagesaver::null
