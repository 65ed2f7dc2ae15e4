/*
 * Draws one transition frame by looking up the style's rule in the catalogue and dispatching on
 * its kind. A cut shows NewImage at once, and piece rules stretch or mirror parts of NewImage over
 * OldImage. Blend and rotate rules call BlendFrames and RotateFrame, and the remaining rules
 * compose NewImage over OldImage through a shape. Every coordinate comes from an expression
 * evaluated against the FrameQuantities computed from the picture size, Progress and Step. Band
 * and random shapes are gathered as rectangles, through a RectSink, into RegionBuilders and
 * composed straight from them. Round rectangles and triangles are built as a Region first.
 */
#include "transitions/render_frame.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/overloaded.h"
#include "graphics/region/compose.h"
#include "transitions/frame_quantities.h"
#include "transitions/pixel_effects.h"
#include "transitions/shape_rects.h"
#include "graphics/stretch/stretch.h"
#include "transitions/catalogue.h"

namespace imagesaver {

namespace {

// True only for a non-empty rectangle lying wholly within bounds; an empty or inverted rectangle
// never counts as inside.
bool Inside(const Rect& r, const Rect& bounds)
{
    return r.Left >= bounds.Left && r.Top >= bounds.Top && r.Right <= bounds.Right && r.Bottom <= bounds.Bottom &&
           r.Left < r.Right && r.Top < r.Bottom;
}

// A piece with its rectangles already evaluated for this frame; Source equals Dest when the
// catalogue gives none.
struct PlacedPiece {
    PieceKind Kind;
    Rect Dest;
    Rect Source;
};

// Copy stretches Source onto Dest; the two fold kinds pass the same rectangles to MirrorStrip with
// only one axis flipped.
void DrawPiece(Bitmap24& screen, const Bitmap24& picture, const PlacedPiece& piece)
{
    switch (piece.Kind) {
        case PieceKind::Copy:
            StretchCopy(screen, piece.Dest.Left, piece.Dest.Top, RectWidth(piece.Dest), RectHeight(piece.Dest), picture,
                        piece.Source.Left, piece.Source.Top, RectWidth(piece.Source), RectHeight(piece.Source));
            break;
        case PieceKind::FoldLeftRight:
            MirrorStrip(screen, piece.Dest, picture, false, true, piece.Source);
            break;
        case PieceKind::FoldTopBottom:
            MirrorStrip(screen, piece.Dest, picture, true, false, piece.Source);
            break;
    }
}

// Evaluates the three corner expressions against this frame's quantities, in corner order.
RegionTriangle TriangleAt(const Triangle& t, const FrameQuantities& q)
{
    return {RegionPoint{t[0].X.Eval(q), t[0].Y.Eval(q)}, RegionPoint{t[1].X.Eval(q), t[1].Y.Eval(q)},
            RegionPoint{t[2].X.Eval(q), t[2].Y.Eval(q)}};
}

// A 10 x 10 grid of triangles growing from each cell's top-left corner,
// scanned together.
Region TriangleGrid(const FrameQuantities& q)
{
    // w5, a fifth of the quantity w, is each triangle's width, and t is w5 × H / W, so the
    // triangles keep the picture's aspect: W 640, H 480 and w 100 give w5 20 and t 15.
    const int32_t W = q[Quantity::W], H = q[Quantity::H], w5 = q[Quantity::w] / 5;
    const int32_t t = MulDiv(w5, H, W);
    std::vector<RegionTriangle> cells;
    cells.reserve(100);
    for (int32_t i = 0; i < 10; ++i) {
        for (int32_t j = 0; j < 10; ++j) {
            // Multiplying before dividing keeps truncation from piling up across the grid; with W
            // 640 and j 2, x is 128 and the corners are (128,y), (148,y), (128,y+15).
            const int32_t x = W * j / 10, y = H * i / 10;
            cells.push_back({{{x, y}, {x + w5, y}, {x, y + t}}});
        }
    }
    return Region::TriangleUnion(cells);
}

// Feeds shape rectangles to a region builder: one union for the whole shape.
class BuilderSink final : public RectSink {
public:
    explicit BuilderSink(RegionBuilder& builder) : builder_(builder) {}
    void Add(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        builder_.AddRect(left, top, right, bottom);
    }

private:
    RegionBuilder& builder_;
};

// Evaluates A, B and the snap distance for this frame, then emits rows along the width W and
// columns along the height H into the builder.
void AddBandShape(const BandArgs& args, const FrameQuantities& q, RegionBuilder& builder)
{
    BuilderSink sink(builder);
    BandRects(args.A.Eval(q), args.B.Eval(q), args.RowsMode, args.ColumnsMode, args.Snap.Eval(q), q[Quantity::W],
              q[Quantity::H], sink);
}

// Speckle uses only progress and ignores A, B and both modes, though A and B are still evaluated;
// ragged and spray use A for rows and B for columns.
void AddRandomShape(const RandomShapeRule& rule, const FrameQuantities& q, int progress, RandomGenerator& random,
                    RegionBuilder& builder)
{
    BuilderSink sink(builder);
    const int32_t W = q[Quantity::W], H = q[Quantity::H], A = rule.A.Eval(q), B = rule.B.Eval(q);
    switch (rule.Kind) {
        case RandomShape::Ragged:
            RaggedRects(A, B, rule.RowsMode, rule.ColumnsMode, W, H, random, sink);
            break;
        case RandomShape::Spray:
            SprayRects(A, B, rule.RowsMode, rule.ColumnsMode, W, H, random, sink);
            break;
        case RandomShape::Speckle:
            SpeckleRects(W, H, progress, random, sink);
            break;
    }
}

// The rectangle shapes: one union, or for a band rule with a second shape
// the pixels both cover.
struct RectShapes {
    RegionBuilder Shape;
    std::optional<RegionBuilder> IntersectWith;
};

// The rectangles of a band or random shape rule; false for other rules.
bool AddRectShapes(const StyleRule& rule, const FrameQuantities& q, int progress, RandomGenerator& random,
                   RectShapes& shapes)
{
    // Fills the builders without building a Region, so ComposeShape can compose straight from the
    // rectangles; true means the builders hold the whole shape.
    if (const auto* band = std::get_if<BandRule>(&rule)) {
        AddBandShape(band->Shape, q, shapes.Shape);
        // emplace() creates the second builder only here, so an empty IntersectWith is how callers
        // tell a single band shape from an intersection.
        if (band->IntersectWith) AddBandShape(*band->IntersectWith, q, shapes.IntersectWith.emplace());
        return true;
    }
    if (const auto* scattered = std::get_if<RandomShapeRule>(&rule)) {
        AddRandomShape(*scattered, q, progress, random, shapes.Shape);
        return true;
    }
    return false;
}

Region ShapeOf(const StyleRule& rule, const FrameQuantities& q, int progress, RandomGenerator& random)
{
    RectShapes rects;
    if (AddRectShapes(rule, q, progress, random, rects)) {
        Region shape = rects.Shape.Build();
        if (!rects.IntersectWith) return shape;
        // And keeps only the pixels inside both band shapes.
        return Region::Combine(shape, rects.IntersectWith->Build(), RegionOp::And);
    }
    return std::visit(Overloaded{
                          [&](const RoundRectRule& r) {
                              const Rect box = r.Box.Eval(q);
                              Region shape = Region::RoundRect(box.Left, box.Top, box.Right, box.Bottom,
                                                               r.EllipseWidth.Eval(q), r.EllipseHeight.Eval(q));
                              // Xor with the whole picture turns the rounded box into its
                              // complement within the picture, so NewImage shows around the box
                              // instead of inside it.
                              if (!r.XorWhole) return shape;
                              return Region::Combine(shape, Region::Rectangle(0, 0, q[Quantity::W], q[Quantity::H]),
                                                     RegionOp::Xor);
                          },
                          [&](const TrianglesRule& r) {
                              std::array<RegionTriangle, 4> triangles;  // the catalogue's rows hold up to four
                              // The clamp cuts a longer list to its first four triangles instead
                              // of writing past the array.
                              const size_t count = std::min(r.Triangles.size(), triangles.size());
                              for (size_t i = 0; i < count; ++i) triangles[i] = TriangleAt(r.Triangles[i], q);
                              return Region::TriangleUnion(std::span(triangles.data(), count));
                          },
                          [&](const TriangleGridRule&) { return TriangleGrid(q); },
                          [&](const auto&) { return Region(); },
                      },
                      rule);
}

// NewImage over OldImage through the style's shape: the rectangle shapes
// straight from their rectangles, the others through their region.
void ComposeShape(const StyleRule& rule, const FrameQuantities& q, const FrameRequest& request, RandomGenerator& random,
                  Bitmap24& screen)
{
    RectShapes rects;
    // The rectangle path is tried first so band and random rules never build a Region; when it
    // returns false, ShapeOf's own AddRectShapes call returns false again without drawing any
    // numbers.
    if (!AddRectShapes(rule, q, request.Progress, random, rects))
        ComposeThroughRegion(screen, request.OldImage, request.NewImage, ShapeOf(rule, q, request.Progress, random));
    else if (rects.IntersectWith)
        ComposeThroughIntersection(screen, request.OldImage, request.NewImage, rects.Shape, *rects.IntersectWith);
    else
        ComposeThroughUnion(screen, request.OldImage, request.NewImage, rects.Shape);
}

void RenderPieces(const PiecesRule& rule, const FrameQuantities& q, const FrameRequest& request, int progress,
                  Bitmap24& screen, FrameResult& result)
{
    // Fixed storage: List() must hold at most kMaxPieces entries.
    std::array<PlacedPiece, PiecesRule::kMaxPieces> placed;
    const size_t count = rule.List().size();
    for (size_t i = 0; i < count; ++i) {
        const Piece& piece = rule.List()[i];
        const Rect dest = piece.Dest.Eval(q);
        // A piece without its own source copies from the same rectangle it covers.
        placed[i] = {piece.Kind, dest, piece.Source ? piece.Source->Eval(q) : dest};
    }
    const Rect bounds = request.NewImage.Bounds();
    // At 100 the whole new picture replaces the pieces, though their rectangles are still
    // invalidated below.
    if (progress == 100) {
        DrawBitmap(screen, 0, 0, request.NewImage);
    } else {
        // OldImage goes only where no piece drawn in this frame will cover it:
        // a plain copy from inside the new picture writes every pixel of its
        // destination.
        const size_t drawn = progress != 0 ? count : count - 1;
        RegionBuilder covered;
        // Fold pieces and copies reaching outside the picture do not count as cover, and each
        // covering dest is clipped to the picture first.
        for (size_t i = 0; i < drawn; ++i)
            if (placed[i].Kind == PieceKind::Copy && Inside(placed[i].Source, bounds)) {
                const Rect area = IntersectRect(placed[i].Dest, bounds);
                covered.AddRect(area.Left, area.Top, area.Right, area.Bottom);
            }
        // OldImage is written first, outside the cover; the pieces then go over it in list order,
        // so a later piece wins where pieces overlap.
        CopyOutside(screen, request.OldImage, covered.Build());
        for (size_t i = 0; i < drawn; ++i) DrawPiece(screen, request.NewImage, placed[i]);
    }
    // Every piece's Dest is reported in list order, including the piece left out at 0; piece
    // styles never add the whole picture.
    for (size_t i = 0; i < count; ++i) result.Invalidated.push_back(placed[i].Dest);
}

}  // namespace

// The first point is repeated to close the outline.
Region TriangleRegion(RegionPoint a, RegionPoint b, RegionPoint c) { return Region::Polygon({a, b, c, a}); }

void MirrorStrip(Bitmap24& target, Rect dest, const Bitmap24& bitmap, bool mirrorTopBottom, bool mirrorLeftRight,
                 Rect source)
{
    // Only the source is clipped; dest is used as given.
    source = IntersectRect(source, bitmap.Bounds());
    // Swapping the edges and pushing each one pixel outward turns dest Left 10, Right 20 into Left
    // 21, Right 9, a reversed rectangle that StretchCopy receives as is; both flips may apply in
    // turn.
    if (mirrorLeftRight) dest = {dest.Right + 1, dest.Top, dest.Left - 1, dest.Bottom};
    if (mirrorTopBottom) dest = {dest.Left, dest.Bottom + 1, dest.Right, dest.Top - 1};
    StretchCopy(target, dest.Left, dest.Top, RectWidth(dest), RectHeight(dest), bitmap, source.Left, source.Top,
                RectWidth(source), RectHeight(source));
}

Region TransitionRenderer::StyleRegion(const FrameRequest& request) const
{
    // Uses NewImage's size, Progress and Step and the request's generator or the process-wide one;
    // Style goes to CatalogueRule without the range check Render makes.
    const FrameQuantities q =
        ComputeFrameQuantities(request.NewImage.Width(), request.NewImage.Height(), request.Progress, request.Step);
    return ShapeOf(CatalogueRule(request.Style), q, request.Progress,
                   request.Random ? *request.Random : ProcessRandom());
}

void TransitionRenderer::Render(const FrameRequest& request, Bitmap24& screen, FrameResult& result)
{
    // Reset before the range check, so an out-of-range style returns an empty Invalidated list,
    // the requested Progress and an untouched screen.
    result.Invalidated.clear();
    result.Progress = request.Progress;
    if (request.Style < 0 || request.Style >= kStyleCount) return;
    screen.Resize(request.NewImage.Width(), request.NewImage.Height());
    const Rect whole = request.NewImage.Bounds();
    const StyleRule& rule = CatalogueRule(request.Style);
    if (std::holds_alternative<CutRule>(rule)) {
        // A cut ends the transition at once, reporting 100 whatever Progress was asked for.
        result.Progress = 100;
        DrawBitmap(screen, 0, 0, request.NewImage);
        result.Invalidated.push_back(whole);
        return;
    }
    const FrameQuantities q = ComputeFrameQuantities(whole.Right, whole.Bottom, request.Progress, request.Step);
    // Pieces fill Invalidated with their own rectangles, so they return before the whole picture
    // is added.
    if (const auto* pieces = std::get_if<PiecesRule>(&rule)) {
        RenderPieces(*pieces, q, request, request.Progress, screen, result);
        return;
    }
    result.Invalidated.push_back(whole);
    // The order matters: 100 always shows NewImage, blend and rotate draw even at 0, and only the
    // shape styles take the plain OldImage shortcut at 0.
    if (request.Progress == 100) {
        DrawBitmap(screen, 0, 0, request.NewImage);
    } else if (std::holds_alternative<BlendRule>(rule)) {
        BlendFrames(screen, request.OldImage, request.NewImage, request.Progress);
    } else if (const auto* rotate = std::get_if<RotateRule>(&rule)) {
        DrawBitmap(screen, 0, 0, request.OldImage);
        RotateFrame(screen, request.NewImage, rotate->Pivot.X.Eval(q), rotate->Pivot.Y.Eval(q),
                    RotationAngle(request.Progress));
    } else if (request.Progress == 0) {
        DrawBitmap(screen, 0, 0, request.OldImage);
    } else {
        ComposeShape(rule, q, request, request.Random ? *request.Random : ProcessRandom(), screen);
    }
}

}  // namespace imagesaver
