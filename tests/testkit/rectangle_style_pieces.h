// What the rectangle styles draw, written out by hand for a 40 x 20 picture
// from what each style does, not taken from the catalogue: the pieces of the
// new picture copied over the old one, in drawing order, each scaled from its
// source to its destination.
//
// W = 40, H = 20; at Progress P the revealed width is w = MulDiv(W, P, 100)
// and its height h = MulDiv(w, H, W), so P 10, 50, 90 give w 4, 20, 36 and
// h 2, 10, 18; dx = W - w.
#pragma once

#include <vector>

#include "base/geometry.h"

namespace imagesaver::testing {

struct ExpectedPiece {
    Rect Dest;
    Rect Source;
    // A fold strip, mirrored left to right. The fold styles draw it as a copy
    // whose destination runs right to left from Dest.Right + 1 to Dest.Left - 1,
    // so the strip spreads one column past each of its edges.
    bool Mirrored = false;
};

struct RectangleStyleCase {
    int Style;
    int Progress;
    std::vector<ExpectedPiece> Pieces;
};

inline constexpr int32_t kPiecesWidth = 40;
inline constexpr int32_t kPiecesHeight = 20;

inline std::vector<RectangleStyleCase> RectangleStyleCases()
{
    const Rect whole{0, 0, kPiecesWidth, kPiecesHeight};
    return {
        // Squeeze: the whole picture squeezed into (dx, 0, W, H).
        {1, 50, {{{20, 0, 40, 20}, whole}}},
        {1, 90, {{{4, 0, 40, 20}, whole}}},
        // Slide in from the right, unscaled: (dx, 0, 2W - w, H).
        {3, 50, {{{20, 0, 60, 20}, whole}}},
        {3, 90, {{{4, 0, 44, 20}, whole}}},
        // Wipe from the left: (0, 0, w, H) of the new picture in its place.
        {5, 50, {{{0, 0, 20, 20}, {0, 0, 20, 20}}}},
        {5, 90, {{{0, 0, 36, 20}, {0, 0, 36, 20}}}},
        // Wipe from the left with a fold: the next e columns of the new picture
        // mirrored into (w, 0, w + e, H), then the wipe. The fold is e = w/2
        // while w < W/5 (8), dx/2 once W < w + W/5 (w > 32), else W/10.
        {14, 10, {{{4, 0, 6, 20}, {6, 0, 8, 20}, true}, {{0, 0, 4, 20}, {0, 0, 4, 20}}}},
        {14, 50, {{{20, 0, 24, 20}, {24, 0, 28, 20}, true}, {{0, 0, 20, 20}, {0, 0, 20, 20}}}},
        {14, 90, {{{36, 0, 38, 20}, {38, 0, 40, 20}, true}, {{0, 0, 36, 20}, {0, 0, 36, 20}}}},
        // The shrunken picture growing from the top-left corner: (0, 0, w, h).
        {37, 50, {{{0, 0, 20, 10}, whole}}},
        {37, 90, {{{0, 0, 36, 18}, whole}}},
        // Wipe from the top-left corner: (0, 0, w, h) in its place.
        {43, 50, {{{0, 0, 20, 10}, {0, 0, 20, 10}}}},
        {43, 90, {{{0, 0, 36, 18}, {0, 0, 36, 18}}}},
    };
}

// The destination a piece is drawn into, as (x, y, width, height): mirrored
// pieces run right to left, one column wider on either side.
struct DrawnRect {
    int32_t X, Y, Width, Height;
};

inline DrawnRect DrawnDestination(const ExpectedPiece& piece)
{
    const Rect& d = piece.Dest;
    if (piece.Mirrored) return {d.Right + 1, d.Top, -(RectWidth(d) + 2), RectHeight(d)};
    return {d.Left, d.Top, RectWidth(d), RectHeight(d)};
}

}  // namespace imagesaver::testing
