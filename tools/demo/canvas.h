#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A plain 24-bit picture, stored top-down as packed R, G, B bytes.
class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
    // Paints colour over the pixel with the given opacity (0..1); ignores pixels outside.
    void blend(int x, int y, Rgb colour, double alpha);
    // Adds colour scaled by amount (0..1), saturating; for glows and light.
    void add(int x, int y, Rgb colour, double amount);

    const std::uint8_t* row(int y) const { return bytes_.data() + offset(0, y); }

private:
    std::size_t offset(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace demo
