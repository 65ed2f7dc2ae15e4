// The catalogue of transition styles 0..127: for each style, the rule that
// turns a frame's quantities into the part of the new picture shown and the
// way it is shown. One row per style; the renderer interprets the rows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "transitions/frame_quantities.h"
#include "transitions/shape_rects.h"
#include "transitions/style_count.h"

namespace imagesaver {

// Style 0 without a custom-draw handler: a cut to the new picture.
struct CutRule {};

// A rectangle of the new picture copied (scaled) into a rectangle of the
// frame; a fold piece is drawn mirrored along one axis.
enum class PieceKind { Copy, FoldLeftRight, FoldTopBottom };
struct Piece {
    PieceKind Kind = PieceKind::Copy;
    RectExpr Dest;
    std::optional<RectExpr> Source;  // none: the same rectangle as Dest
};
// Every piece but the last is drawn in order; the last one is the frame's
// dest and src. A style draws one to kMaxPieces pieces: the catalogue's rows
// are checked against the limit when they are compiled, and the renderer
// keeps one slot per piece.
struct PiecesRule {
    static constexpr size_t kMaxPieces = 4;
    std::array<Piece, kMaxPieces> Slots{};
    size_t Count = 0;
    std::span<const Piece> List() const { return {Slots.data(), Count}; }
};

// The new picture drawn through a rounded rectangle, optionally xor'ed with
// the whole picture (so the picture shows around it).
struct RoundRectRule {
    RectExpr Box;
    Expr EllipseWidth, EllipseHeight;
    bool XorWhole = false;
};

// The new picture drawn through the union of triangles, combined in order.
using Triangle = std::array<PointExpr, 3>;
struct TrianglesRule {
    std::vector<Triangle> Triangles;
};

// The 10 x 10 grid of triangles growing from each cell's top-left corner.
struct TriangleGridRule {};

// Interlaced bands (see BandRects), optionally intersected with a second grid.
struct BandArgs {
    Expr A, B;
    BandMode RowsMode = BandMode::None, ColumnsMode = BandMode::None;
    Expr Snap;
};
struct BandRule {
    BandArgs Shape;
    std::optional<BandArgs> IntersectWith;
};

// The shapes drawn anew from the random generator in every frame.
enum class RandomShape { Ragged, Spray, Speckle };
struct RandomShapeRule {
    RandomShape Kind;
    Expr A, B;
    EdgeMode RowsMode = EdgeMode::None, ColumnsMode = EdgeMode::None;  // a speckle takes neither
};

// Pixel effects drawn straight into the frame: the cross-fade, and the new
// picture swung into place about a pivot just outside a corner.
struct BlendRule {};
struct RotateRule {
    PointExpr Pivot;
};

using StyleRule = std::variant<CutRule, PiecesRule, RoundRectRule, TrianglesRule, TriangleGridRule, BandRule,
                               RandomShapeRule, BlendRule, RotateRule>;

// The row of `style` (0..127).
const StyleRule& CatalogueRule(int style);

}  // namespace imagesaver
