#pragma once

#include "canvas.h"
#include "shapes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace demo {

// One FreeType face that renders UTF-8 text onto a Canvas.
class Font {
public:
    // Opens the font file; empty if FreeType cannot load it.
    static std::optional<Font> open(const std::string& path);

    // Horizontal advance of the text in pixels.
    int measure(std::string_view utf8, int pixelSize) const;
    // Distance from the baseline up to the top of capitals, in pixels.
    int capHeight(int pixelSize) const;
    // Draws the text with its baseline starting at origin.
    void draw(Canvas& canvas, std::string_view utf8, int pixelSize, Point origin, Rgb colour, double alpha) const;

private:
    struct LibraryDeleter {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };

    Font(std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library, std::unique_ptr<FT_FaceRec_, FaceDeleter> face);
    bool setSize(int pixelSize) const;

    // Declared in this order so the face is released before its library.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
};

}  // namespace demo
