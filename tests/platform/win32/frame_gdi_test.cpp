// Whole transition frames drawn by our renderer against the same catalogue
// rows drawn with gdi32 (regions, clip regions, StretchBlt in COLORONCOLOR
// mode on DIB sections), pixel for pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dib_section.h"
#include "transitions/frame_quantities.h"
#include "transitions/render_frame.h"
#include "transitions/shape_rects.h"
#include "transitions/catalogue.h"
#include "testkit/pattern_picture.h"
#include "testkit/rectangle_style_pieces.h"

namespace imagesaver {
namespace {

using testing::DibSection;

// The two DIB sections one system-drawn frame works on, plus the picture size. Screen starts as
// the old picture and takes every draw. New holds the incoming picture and is only ever read.
struct Gdi {
    DibSection& Screen;
    DibSection& New;
    int32_t W, H;
};

// Turns edge coordinates into the origin-and-size form StretchBlt takes. A destination whose right
// edge lies left of its left edge gives a negative width, which StretchBlt draws as a mirror
// image.
void GdiStretch(const Gdi& g, const Rect& d, const Rect& s)
{
    StretchBlt(g.Screen.Dc(), d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top, g.New.Dc(), s.Left, s.Top,
               s.Right - s.Left, s.Bottom - s.Top, SRCCOPY);
}

// Draws one catalogue piece from the new picture onto the screen at this frame's quantities. A
// piece without its own source takes the same rectangle of the new picture that it covers on
// screen.
void GdiPiece(const Gdi& g, const Piece& piece, const FrameQuantities& q)
{
    Rect d = piece.Dest.Eval(q);
    Rect s = piece.Source ? piece.Source->Eval(q) : d;
    // Pieces other than plain copies read only the part of their source inside the picture. A
    // source wholly outside becomes an empty rectangle rather than reading beyond the bitmap.
    if (piece.Kind != PieceKind::Copy) {
        RECT clipped, source{s.Left, s.Top, s.Right, s.Bottom}, all{0, 0, g.W, g.H};
        if (!IntersectRect(&clipped, &source, &all)) SetRectEmpty(&clipped);
        s = {clipped.left, clipped.top, clipped.right, clipped.bottom};
        // A fold swaps the destination's edges, each pushed out by one. For a destination of {10,
        // 0, 20, 5} this gives {21, 0, 9, 5}, a width of -12 that StretchBlt draws mirrored left
        // to right.
        if (piece.Kind == PieceKind::FoldLeftRight) d = {d.Right + 1, d.Top, d.Left - 1, d.Bottom};
        if (piece.Kind == PieceKind::FoldTopBottom) d = {d.Left, d.Bottom + 1, d.Right, d.Top - 1};
    }
    GdiStretch(g, d, s);
}

// Evaluates the three corners at this frame and repeats the first to close the outline. The
// returned region belongs to the caller.
HRGN GdiTriangle(const Triangle& t, const FrameQuantities& q)
{
    POINT points[4];
    for (int i = 0; i < 3; ++i) points[i] = {t[static_cast<size_t>(i)].X.Eval(q), t[static_cast<size_t>(i)].Y.Eval(q)};
    points[3] = points[0];
    return CreatePolygonRgn(points, 4, WINDING);
}

// The union is written back into target, and other is deleted, so callers must not touch other
// afterwards.
void OrInto(HRGN target, HRGN other)
{
    CombineRgn(target, target, other, RGN_OR);
    DeleteObject(other);
}

// Shape rectangles combined into a region one at a time, as the system does it.
class GdiSink final : public RectSink {
public:
    // The first rectangle becomes the region itself. Each later one is unioned in and its own
    // handle freed, which keeps one live region per sink.
    void Add(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        HRGN piece = CreateRectRgn(left, top, right, bottom);
        if (region_)
            OrInto(region_, piece);
        else
            region_ = piece;
    }
    // With nothing added this still returns an empty region, so callers can always clip with and
    // delete what they get. The sink never deletes its region; whoever takes it does.
    HRGN Take() { return region_ ? region_ : CreateRectRgn(0, 0, 0, 0); }

private:
    HRGN region_ = nullptr;
};

// Evaluates the rule's band arguments at this frame and feeds the rectangles that BandRects gives,
// for the frame's W and H quantities, into a sink.
HRGN GdiBands(const BandArgs& args, const FrameQuantities& q)
{
    GdiSink sink;
    BandRects(args.A.Eval(q), args.B.Eval(q), args.RowsMode, args.ColumnsMode, args.Snap.Eval(q), q[Quantity::W],
              q[Quantity::H], sink);
    return sink.Take();
}

// Builds the clip region for the rule's alternative; the caller owns the result. The random shapes
// draw from the generator handed in, so a generator seeded like the renderer's gives the same
// rectangles.
HRGN GdiRegion(const StyleRule& rule, const FrameQuantities& q, int32_t W, int32_t H, int progress,
               RandomGenerator& random)
{
    if (const auto* b = std::get_if<BandRule>(&rule)) {
        HRGN shape = GdiBands(b->Shape, q);
        // Bands with a second set keep only the pixels both sets cover.
        if (b->IntersectWith) {
            HRGN other = GdiBands(*b->IntersectWith, q);
            CombineRgn(shape, shape, other, RGN_AND);
            DeleteObject(other);
        }
        return shape;
    }
    if (const auto* r = std::get_if<RandomShapeRule>(&rule)) {
        GdiSink sink;
        const int32_t A = r->A.Eval(q), B = r->B.Eval(q);
        if (r->Kind == RandomShape::Ragged) RaggedRects(A, B, r->RowsMode, r->ColumnsMode, W, H, random, sink);
        if (r->Kind == RandomShape::Spray) SprayRects(A, B, r->RowsMode, r->ColumnsMode, W, H, random, sink);
        // Speckle takes its density from the progress, not from the rule's A and B.
        if (r->Kind == RandomShape::Speckle) SpeckleRects(W, H, progress, random, sink);
        return sink.Take();
    }
    if (const auto* r = std::get_if<RoundRectRule>(&rule)) {
        const Rect b = r->Box.Eval(q);
        HRGN shape =
            CreateRoundRectRgn(b.Left, b.Top, b.Right, b.Bottom, r->EllipseWidth.Eval(q), r->EllipseHeight.Eval(q));
        // XorWhole flips the rounded box against the whole picture, so the region becomes
        // everything outside the box.
        if (r->XorWhole) {
            HRGN whole = CreateRectRgn(0, 0, W, H);
            CombineRgn(shape, shape, whole, RGN_XOR);
            DeleteObject(whole);
        }
        return shape;
    }
    // The first triangle's region starts the union and each later triangle's is ORed into it.
    if (const auto* t = std::get_if<TrianglesRule>(&rule)) {
        HRGN shape = GdiTriangle(t->Triangles.front(), q);
        for (size_t i = 1; i < t->Triangles.size(); ++i) OrInto(shape, GdiTriangle(t->Triangles[i], q));
        return shape;
    }
    // The 10 x 10 triangle grid.
    const int32_t w5 = q[Quantity::w] / 5, tall = MulDiv(w5, H, W);
    HRGN grid = nullptr;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            // Cell corners divide the picture into tenths, rounded down. For W 641 the fourth
            // column starts at 641 * 3 / 10 = 192.
            const int32_t x = W * j / 10, y = H * i / 10;
            POINT p[4] = {{x, y}, {x + w5, y}, {x, y + tall}, {x, y}};
            HRGN cell = CreatePolygonRgn(p, 4, WINDING);
            if (grid)
                OrInto(grid, cell);
            else
                grid = cell;
        }
    return grid;
}

// The frame as the system draws it from the same catalogue row.
Bitmap24 GdiFrame(const Bitmap24& oldImage, const Bitmap24& newImage, int style, int progress, int step,
                  RandomGenerator& random)
{
    // The screen starts as the old picture; the new one is only a source.
    const int32_t W = newImage.Width(), H = newImage.Height();
    DibSection screen(W, H), picture(W, H);
    screen.Load(oldImage);
    picture.Load(newImage);
    const Gdi g{screen, picture, W, H};
    const StyleRule& rule = CatalogueRule(style);
    const FrameQuantities q = ComputeFrameQuantities(W, H, progress, step);
    // A cut draws the whole new picture at once, whatever the progress.
    if (std::holds_alternative<CutRule>(rule)) progress = 100;
    const auto* pieces = std::get_if<PiecesRule>(&rule);
    // For a pieces rule, every piece but the last is drawn at every progress, 0 and 100 included.
    // The last piece is drawn only in between.
    if (pieces)
        for (size_t i = 0; i + 1 < pieces->List().size(); ++i) GdiPiece(g, pieces->List()[i], q);
    if (progress == 100) {
        BitBlt(screen.Dc(), 0, 0, W, H, picture.Dc(), 0, 0, SRCCOPY);
    } else if (progress != 0 && pieces) {
        GdiPiece(g, pieces->List().back(), q);
    } else if (progress != 0) {
        // The region is ANDed into the screen's clip, and the whole new picture is copied through
        // it. The clip is then cleared before the region is deleted.
        HRGN region = GdiRegion(rule, q, W, H, progress, random);
        ExtSelectClipRgn(screen.Dc(), region, RGN_AND);
        BitBlt(screen.Dc(), 0, 0, W, H, picture.Dc(), 0, 0, SRCCOPY);
        SelectClipRgn(screen.Dc(), nullptr);
        DeleteObject(region);
    }
    return screen.Save();
}

// Seeds 11 and 97 give the old and the new picture different patterns, so a pixel from the wrong
// picture shows as a mismatch.
Bitmap24 Pattern(int32_t width, int32_t height, uint8_t seed) { return testing::PatternPicture(width, height, seed); }

TEST(FramesAgainstGdi, EveryBuiltStyleMatchesThePlatform)
{
    // Sizes include a single pixel, one-pixel strips and odd sizes, where rounding and empty
    // shapes decide the result.
    const std::pair<int32_t, int32_t> sizes[] = {{641, 481}, {600, 800}, {1, 1}, {7, 1}, {1, 7}, {2, 3}, {37, 23}};
    int compared = 0;
    for (auto [width, height] : sizes) {
        const Bitmap24 oldImage = Pattern(width, height, 11), newImage = Pattern(width, height, 97);
        TransitionRenderer renderer;
        Bitmap24 ours;
        FrameResult result;
        for (int style = 0; style < kStyleCount; ++style) {
            // The pixel effects have no counterpart in gdi32; their own tests check them.
            const StyleRule& rule = CatalogueRule(style);
            // Only blends and rotations are skipped. Every other style, including the cut, is
            // drawn both ways.
            if (std::holds_alternative<BlendRule>(rule) || std::holds_alternative<RotateRule>(rule)) continue;
            // Progress covers both ends, the steps next to them and one middle value; each is
            // tried with two step sizes.
            for (int progress : {0, 1, 30, 99, 100}) {
                for (int step : {4, 10}) {
                    // Each frame gets its own seed, shared by both generators so random styles
                    // draw the same rectangles. Style 3 at progress 30, step 10 gives 3000 + 300 +
                    // 10 = 3310.
                    const uint32_t seed = static_cast<uint32_t>(style * 1000 + progress * 10 + step);
                    RandomGenerator ourRandom(seed), theirRandom(seed);
                    // One renderer draws every style and progress in turn, so any state it keeps
                    // between frames is compared too.
                    renderer.Render({oldImage, newImage, style, progress, step, &ourRandom}, ours, result);
                    const Bitmap24 theirs = GdiFrame(oldImage, newImage, style, progress, step, theirRandom);
                    ++compared;
                    EXPECT_TRUE(ours == theirs) << "style " << style << " progress " << progress << " step " << step
                                                << " size " << width << "x" << height;
                }
            }
        }
    }
    // The count shows how many frames ran, since skipped styles never reach EXPECT_TRUE.
    std::printf("%d frames compared\n", compared);
}

// The frames above are drawn from the catalogue both ways; here the pieces of
// one style of each rectangle family, written out by hand, are drawn with
// StretchBlt and our frames must match them.
TEST(FramesAgainstGdi, RectangleStylesMatchTheirPiecesDrawnByTheSystem)
{
    // Every case here uses the one picture size the hand-written pieces were made for.
    const int32_t W = testing::kPiecesWidth, H = testing::kPiecesHeight;
    const Bitmap24 oldImage = Pattern(W, H, 11), newImage = Pattern(W, H, 97);
    TransitionRenderer renderer;
    Bitmap24 ours;
    FrameResult result;
    for (const testing::RectangleStyleCase& c : testing::RectangleStyleCases()) {
        DibSection screen(W, H), picture(W, H);
        screen.Load(oldImage);
        picture.Load(newImage);
        for (const testing::ExpectedPiece& piece : c.Pieces) {
            // DrawnDestination gives the piece's destination as origin and size, which StretchBlt
            // takes directly.
            const testing::DrawnRect d = testing::DrawnDestination(piece);
            const Rect& s = piece.Source;
            StretchBlt(screen.Dc(), d.X, d.Y, d.Width, d.Height, picture.Dc(), s.Left, s.Top, RectWidth(s),
                       RectHeight(s), SRCCOPY);
        }
        // Rendered at step 4 with no random generator; the pieces of these styles do not depend on
        // one.
        renderer.Render({oldImage, newImage, c.Style, c.Progress, 4}, ours, result);
        EXPECT_TRUE(screen.Equals(ours)) << "style " << c.Style << " at " << c.Progress;
    }
}

}  // namespace
}  // namespace imagesaver
