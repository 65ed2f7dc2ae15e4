// The picture container and the font description of the show control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/bitmap.h"

namespace imagesaver {

// How a background fills what a picture leaves: nothing (the control's
// colour), or an image tiled, stretched or centred.
enum class BackgroundMode : uint8_t { None, Tiled, Stretched, Centered };

// Holds at most one graphic, an opaque 24-bit bitmap it owns, and reports
// every change of it through OnChange.
class PictureHolder {
public:
    PictureHolder() = default;
    PictureHolder(const PictureHolder&) = delete;
    PictureHolder& operator=(const PictureHolder&) = delete;

    bool HasGraphic() const { return graphic_ != nullptr && !graphic_->Empty(); }
    // The graphic, or nullptr when the container is empty.
    const Bitmap24* Graphic() const { return graphic_.get(); }
    int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
    int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }

    // A copy of `graphic`; nullptr empties the container.
    void Assign(const Bitmap24* graphic);
    void Assign(Bitmap24&& graphic);
    void Assign(const PictureHolder& other) { Assign(other.Graphic()); }
    // Empties the container and hands over its graphic (an empty bitmap when there was none).
    Bitmap24 Release();

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<Bitmap24> graphic_;
};

// Bits of Font::Style.
enum FontStyleBit : uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// A font as the caption uses it: face, size in points at 96 dots per inch,
// colour (a colour value as stored) and a set of FontStyleBit bits.
struct Font {
    std::string Name = "MS Sans Serif";
    int32_t Size = 8;
    int32_t Color = static_cast<int32_t>(0x80000008);  // the system's window text colour
    uint8_t Style = 0;
};

}  // namespace imagesaver
