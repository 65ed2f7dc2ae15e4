/*
 * Draws one transition frame into the screen bitmap by the kind of the style's catalogue rule,
 * evaluated against FrameQuantities for the picture size, progress and step. A cut shows the new
 * picture at once. A pieces rule copies or mirrors up to four rectangles of the new picture over
 * the old one. A shape rule builds a Region through ShapeOf and composes the two pictures through
 * it. Each path lists the rectangles it changed in FrameResult::Invalidated.
 */
#include "show/render_frame.h"

#include <algorithm>

#include "show/clip_draw.h"
#include "show/frame_quantities.h"
#include "show/stretch.h"
#include "show/transition_catalogue.h"

namespace imagesaver {

namespace {

// Joins several lambdas into one visitor for std::visit, each lambda's operator() becoming one
// overload.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// An empty overlap comes back as the default TRect, not as crossed edges: {0,0,10,10} and
// {5,5,20,20} give {5,5,10,10}, while {0,0,10,10} and {10,0,20,10} give {}.
TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Left >= r.Right || r.Top >= r.Bottom) return {};
    return r;
}

bool Inside(const TRect& r, const TRect& bounds)
{
    return r.Left >= bounds.Left && r.Top >= bounds.Top && r.Right <= bounds.Right && r.Bottom <= bounds.Bottom &&
           r.Left < r.Right && r.Top < r.Bottom;
}

struct PlacedPiece {
    PieceKind Kind;
    TRect Dest;
    TRect Source;
};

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

Region TriangleFrom(const Triangle& t, const FrameQuantities& q)
{
    return TriangleRegion({t[0].X.Eval(q), t[0].Y.Eval(q)}, {t[1].X.Eval(q), t[1].Y.Eval(q)},
                          {t[2].X.Eval(q), t[2].Y.Eval(q)});
}

// The union of `parts`, merged in pairs: a union costs the size of its
// operands, so pairs keep the total near n log n instead of n squared.
Region UnionAll(std::vector<Region> parts)
{
    if (parts.empty()) return Region();
    while (parts.size() > 1) {
        size_t kept = 0;
        // Each pass joins neighbours and carries an odd last part over, so five parts become
        // three, then two, then one; kept never passes i, so no unread part is overwritten.
        for (size_t i = 0; i < parts.size(); i += 2)
            parts[kept++] = i + 1 < parts.size() ? Region::Combine(parts[i], parts[i + 1], RegionOp::Or)
                                                 : std::move(parts[i]);
        parts.resize(kept);
    }
    return std::move(parts.front());
}

// A 10 x 10 grid of triangles growing from each cell's top-left corner.
Region TriangleGrid(const FrameQuantities& q)
{
    const int32_t W = q[Quantity::W], H = q[Quantity::H], w5 = q[Quantity::w] / 5;
    // The vertical leg is w5 scaled by H/W: W 800, H 600 and w 100 give w5 20 and t 15.
    const int32_t t = MulDiv(w5, H, W);
    std::vector<Region> cells;
    cells.reserve(100);
    for (int32_t i = 0; i < 10; ++i) {
        for (int32_t j = 0; j < 10; ++j) {
            const int32_t x = W * j / 10, y = H * i / 10;
            cells.push_back(TriangleRegion({x, y}, {x + w5, y}, {x, y + t}));
        }
    }
    return UnionAll(std::move(cells));
}

Region ShapeOf(const StyleRule& rule, const FrameQuantities& q)
{
    return std::visit(
        Overloaded{
            [&](const RoundRectRule& r) {
                const TRect box = r.Box.Eval(q);
                Region shape = Region::RoundRect(box.Left, box.Top, box.Right, box.Bottom, r.EllipseWidth.Eval(q),
                                                 r.EllipseHeight.Eval(q));
                // XorWhole turns the shape inside out within the frame, leaving the frame
                // rectangle minus the rounded rectangle.
                if (!r.XorWhole) return shape;
                return Region::Combine(shape, Region::Rect(0, 0, q[Quantity::W], q[Quantity::H]), RegionOp::Xor);
            },
            [&](const TrianglesRule& r) {
                // front() needs at least one triangle; the others are joined to it one at a time.
                Region shape = TriangleFrom(r.Triangles.front(), q);
                for (size_t i = 1; i < r.Triangles.size(); ++i)
                    shape = Region::Combine(shape, TriangleFrom(r.Triangles[i], q), RegionOp::Or);
                return shape;
            },
            [&](const TriangleGridRule&) { return TriangleGrid(q); },
            [&](const auto&) { return Region(); },
        },
        rule);
}

void RenderPieces(const PiecesRule& rule, const FrameQuantities& q, const FrameRequest& request, int progress,
                  Bitmap24& screen, FrameResult& result)
{
    // The fixed array and the use of the last piece below need a pieces rule with one to four
    // entries.
    PlacedPiece placed[4];
    const size_t count = rule.Pieces.size();
    for (size_t i = 0; i < count; ++i) {
        const Piece& piece = rule.Pieces[i];
        const TRect dest = piece.Dest.Eval(q);
        // A piece without its own source copies the same rectangle of the new picture that it
        // covers.
        placed[i] = {piece.Kind, dest, piece.Source ? piece.Source->Eval(q) : dest};
    }
    const PlacedPiece& last = placed[count - 1];
    const TRect bounds = request.NewImage.Bounds();
    // At 100 the new picture replaces everything and no piece is drawn, though the pieces'
    // rectangles are still invalidated below.
    if (progress == 100) {
        DrawBitmap(screen, 0, 0, request.NewImage);
    } else {
        // OldImage goes only where the last piece will not cover it.
        const bool lastCovers = progress != 0 && last.Kind == PieceKind::Copy && Inside(last.Source, bounds);
        // The last piece can stand in for OldImage only if it will be drawn (progress above 0), is
        // a plain copy and reads wholly inside the new picture; otherwise CopyAround gets an empty
        // rectangle to leave out.
        CopyAround(screen, request.OldImage, lastCovers ? Intersect(last.Dest, bounds) : TRect{});
        for (size_t i = 0; i + 1 < count; ++i) DrawPiece(screen, request.NewImage, placed[i]);
        // At progress 0 the frame is the old picture with only the earlier pieces drawn on it.
        if (progress != 0) DrawPiece(screen, request.NewImage, last);
    }
    for (size_t i = 0; i < count; ++i) result.Invalidated.push_back(placed[i].Dest);
}

}  // namespace

Region TriangleRegion(RegionPoint a, RegionPoint b, RegionPoint c) { return Region::Polygon({a, b, c, a}); }

void MirrorStrip(Bitmap24& target, TRect dest, const Bitmap24& bitmap, bool mirrorTopBottom, bool mirrorLeftRight,
                 TRect source)
{
    source = Intersect(source, bitmap.Bounds());
    // Mirroring swaps the opposite edges and moves each one pixel outward, so a left-right fold
    // turns {10,0,20,5} into {21,0,9,5}.
    if (mirrorLeftRight) dest = {dest.Right + 1, dest.Top, dest.Left - 1, dest.Bottom};
    if (mirrorTopBottom) dest = {dest.Left, dest.Bottom + 1, dest.Right, dest.Top - 1};
    StretchCopy(target, dest.Left, dest.Top, RectWidth(dest), RectHeight(dest), bitmap, source.Left, source.Top,
                RectWidth(source), RectHeight(source));
}

Region TransitionRenderer::StyleRegion(const FrameRequest& request) const
{
    const FrameQuantities q = ComputeFrameQuantities(request.NewImage.Width(), request.NewImage.Height(),
                                                     request.Progress, request.Step);
    return ShapeOf(CatalogueRule(request.Style), q);
}

void TransitionRenderer::Render(const FrameRequest& request, Bitmap24& screen, FrameResult& result)
{
    // Clearing comes before any early return, so an out-of-range style reports nothing changed and
    // leaves the screen untouched.
    result.Invalidated.clear();
    result.Progress = request.Progress;
    if (request.Style < 0 || request.Style >= kStyleCount) return;
    screen.Resize(request.NewImage.Width(), request.NewImage.Height());
    const TRect whole = request.NewImage.Bounds();
    const StyleRule& rule = CatalogueRule(request.Style);
    if (const auto* notBuilt = std::get_if<NotBuiltRule>(&rule))
        throw TransitionNotBuiltError("transition style " + std::to_string(request.Style) + " (" +
                                      std::string(notBuilt->Family) + ") is not built yet");
    // A cut ends the transition whatever progress was asked for.
    if (std::holds_alternative<CutRule>(rule)) {
        result.Progress = 100;
        DrawBitmap(screen, 0, 0, request.NewImage);
        result.Invalidated.push_back(whole);
        return;
    }
    const FrameQuantities q = ComputeFrameQuantities(whole.Right, whole.Bottom, request.Progress, request.Step);
    if (const auto* pieces = std::get_if<PiecesRule>(&rule)) {
        RenderPieces(*pieces, q, request, request.Progress, screen, result);
        return;
    }
    // At the ends no region is built: 100 shows only the new picture and 0 only the old.
    if (request.Progress == 100)
        DrawBitmap(screen, 0, 0, request.NewImage);
    else if (request.Progress == 0)
        DrawBitmap(screen, 0, 0, request.OldImage);
    else
        ComposeThroughRegion(screen, request.OldImage, request.NewImage, ShapeOf(rule, q));
    result.Invalidated.push_back(whole);
}

}  // namespace imagesaver
