// The quantities every transition style derives from the picture size, the
// frame's Progress and the control's Step, and the small expression
// language the catalogue writes its rectangles in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/geometry.h"

namespace imagesaver {

// The members keep the notation of the frame formulas (W and w differ), so
// the catalogue's rows read like the formulas themselves.
// clang-format off
enum class Quantity : uint8_t {
    W, H,            // picture width and height
    w, h,            // revealed extent, in the picture's proportions
    N,               // band snap distance
    dx, dy,          // W - w, H - h
    cx, cy,          // half(W), half(H)
    hw, hh,          // half(w), half(h)
    ox, oy,          // half(dx), half(dy)
    mx, my,          // half(W + w), half(H + h)
    W20, H20,        // W/20, H/20
    foldW, foldH,    // fold widths of the horizontal and vertical fold styles
    w9_5, h9_5,      // 9w/5, 9h/5
    dx9_5, dy9_5,    // 9dx/5, 9dy/5
    half3W, half3H,  // half(3W), half(3H)
    Count,
};
// clang-format on

struct FrameQuantities {
    std::array<int32_t, static_cast<size_t>(Quantity::Count)> Values{};
    int32_t operator[](Quantity q) const { return Values[static_cast<size_t>(q)]; }
};

// W, H: the new picture's size; progress 0..100; step 1..100.
FrameQuantities ComputeFrameQuantities(int32_t W, int32_t H, int32_t progress, int32_t step);

// The fold width of styles 14, 15 (horizontal) and 31, 32 (vertical), for the
// revealed extent `a` of the side `A`.
int32_t FoldWidth(int32_t a, int32_t A);

// A linear combination of quantities plus a constant: "2W - w", "hw + 1".
struct Expr {
    std::array<int8_t, static_cast<size_t>(Quantity::Count)> Coef{};
    int32_t Constant = 0;

    constexpr Expr() = default;
    constexpr Expr(int32_t constant) : Constant(constant) {}  // NOLINT: plain numbers read as expressions
    constexpr Expr(Quantity q) { Coef[static_cast<size_t>(q)] = 1; }

    int32_t Eval(const FrameQuantities& q) const
    {
        int64_t sum = Constant;
        for (size_t i = 0; i < Coef.size(); ++i) sum += static_cast<int64_t>(Coef[i]) * q.Values[i];
        return static_cast<int32_t>(sum);
    }
};

constexpr Expr operator+(Expr a, const Expr& b)
{
    for (size_t i = 0; i < a.Coef.size(); ++i) a.Coef[i] = static_cast<int8_t>(a.Coef[i] + b.Coef[i]);
    a.Constant += b.Constant;
    return a;
}
constexpr Expr operator*(int8_t k, Expr a)
{
    for (auto& c : a.Coef) c = static_cast<int8_t>(c * k);
    a.Constant *= k;
    return a;
}
constexpr Expr operator-(const Expr& a) { return static_cast<int8_t>(-1) * a; }
constexpr Expr operator-(const Expr& a, const Expr& b) { return a + (-b); }
constexpr Expr operator+(Quantity a, const Expr& b) { return Expr(a) + b; }
constexpr Expr operator-(Quantity a, const Expr& b) { return Expr(a) - b; }
constexpr Expr operator-(Quantity a) { return -Expr(a); }
constexpr Expr operator*(int k, Quantity a) { return static_cast<int8_t>(k) * Expr(a); }

struct RectExpr {
    Expr Left, Top, Right, Bottom;
    Rect Eval(const FrameQuantities& q) const { return {Left.Eval(q), Top.Eval(q), Right.Eval(q), Bottom.Eval(q)}; }
};

struct PointExpr {
    Expr X, Y;
};

}  // namespace imagesaver
