/*
 * Builds, once, the table that maps each transition style number to its drawing rule. Small
 * helpers turn rectangle, point and amount expressions into pieces and the other rule kinds.
 * BuildCatalogue fills the slots grouped by kind rather than in numeric order. CatalogueRule hands
 * out references into the static table it builds on first use. The rows only hold expressions over
 * the frame's quantities; the renderer evaluates them per frame.
 */
#include "transitions/catalogue.h"

#include <algorithm>
#include <array>

namespace imagesaver {

namespace {

using enum Quantity;

// The rectangle from the origin to (W, H); as a source it scales the entire new picture into the
// dest.
const RectExpr kWhole{0, 0, W, H};

Piece Copy(RectExpr dest, RectExpr source) { return {PieceKind::Copy, dest, source}; }
// With no Source the dest rectangle is also the source, so the picture is uncovered in place
// rather than scaled.
Piece Same(RectExpr dest) { return {PieceKind::Copy, dest, std::nullopt}; }
Piece FoldLR(RectExpr dest, RectExpr source) { return {PieceKind::FoldLeftRight, dest, source}; }
Piece FoldTB(RectExpr dest, RectExpr source) { return {PieceKind::FoldTopBottom, dest, source}; }
template <size_t N>
StyleRule Pieces(const Piece (&pieces)[N])
{
    // Checked at compile time: an empty list or one longer than kMaxPieces fails the build, so
    // every row fits the fixed slots.
    static_assert(N >= 1 && N <= PiecesRule::kMaxPieces, "a style draws one to kMaxPieces pieces");
    PiecesRule rule;
    // Unused slots keep default pieces; only Count decides what List() exposes.
    std::copy(pieces, pieces + N, rule.Slots.begin());
    rule.Count = N;
    return rule;
}
// Round never sets XorWhole; the one row that needs it builds RoundRectRule directly.
StyleRule Round(RectExpr box, Expr ew, Expr eh) { return RoundRectRule{box, ew, eh, false}; }
StyleRule Tri(std::vector<Triangle> triangles) { return TrianglesRule{std::move(triangles)}; }
StyleRule Band(Expr a, Expr b, BandMode rows, BandMode columns, Expr snap)
{
    // The empty second grid means no intersection; only row 99 supplies one.
    return BandRule{{a, b, rows, columns, snap}, {}};
}
StyleRule Ragged(Expr a, Expr b, EdgeMode rows, EdgeMode columns)
{
    return RandomShapeRule{RandomShape::Ragged, a, b, rows, columns};
}
StyleRule Spray(Expr a, Expr b, EdgeMode rows, EdgeMode columns)
{
    // Ragged and Spray differ only in the RandomShape kind they set.
    return RandomShapeRule{RandomShape::Spray, a, b, rows, columns};
}

using B = BandMode;
using E = EdgeMode;

// clang-format off
std::array<StyleRule, kStyleCount> BuildCatalogue()
{
    // Any slot not assigned below keeps a default StyleRule, which holds CutRule, the variant's
    // first alternative.
    std::array<StyleRule, kStyleCount> c;
    c[0] = CutRule{};
    // Squeeze, slide, wipe and magnify along the horizontal axis.
    c[1] = Pieces({Copy({dx, 0, W, H}, kWhole)});
    c[2] = Pieces({Copy({0, 0, w, H}, kWhole)});
    c[3] = Pieces({Copy({dx, 0, 2 * W - w, H}, kWhole)});
    c[4] = Pieces({Copy({-dx, 0, w, H}, kWhole)});
    c[5] = Pieces({Same({0, 0, w, H})});
    c[6] = Pieces({Same({dx, 0, W, H})});
    c[7] = Pieces({Copy({0, 0, 2 * W - w, H}, {0, 0, w, H})});
    c[8] = Pieces({Copy({-dx, 0, W, H}, {dx, 0, W, H})});
    c[9] = Pieces({Copy({-dx, 0, 2 * W - w, H}, {ox, 0, mx, H})});
    c[10] = Pieces({Copy({ox, 0, mx, H}, kWhole)});
    c[11] = Pieces({Same({ox, 0, mx, H})});
    c[12] = Pieces({Same({0, 0, hw + 1, H}), Same({W - hw - 1, 0, W, H})});
    // The left piece's source runs to cx + 1 and the right one's starts at cx, so both source
    // halves include column cx.
    c[13] = Pieces({Copy({0, 0, hw + 1, H}, {0, 0, cx + 1, H}), Copy({W - hw - 1, 0, W, H}, {cx, 0, W, H})});
    // The fold's source is the strip of the same foldW width just beyond it, drawn mirrored beside
    // the part already uncovered.
    c[14] = Pieces({FoldLR({w, 0, w + foldW, H}, {w + foldW, 0, w + 2 * foldW, H}), Same({0, 0, w, H})});
    c[15] = Pieces({FoldLR({dx - foldW, 0, dx, H}, {dx - 2 * foldW, 0, dx - foldW, H}), Same({dx, 0, W, H})});
    // The rest of the row past w is filled by stretching a strip only W20 wide; row 17 mirrors
    // this from dx.
    c[16] = Pieces({Same({0, 0, w, H}), Copy({w, 0, W, H}, {w, 0, w + W20, H})});
    c[17] = Pieces({Same({dx, 0, W, H}), Copy({0, 0, dx, H}, {dx - W20, 0, dx, H})});
    // The same along the vertical axis.
    c[18] = Pieces({Copy({0, dy, W, H}, kWhole)});
    c[19] = Pieces({Copy({0, 0, W, h}, kWhole)});
    c[20] = Pieces({Copy({0, dy, W, 2 * H - h}, kWhole)});
    c[21] = Pieces({Copy({0, -dy, W, h}, kWhole)});
    c[22] = Pieces({Same({0, 0, W, h})});
    c[23] = Pieces({Same({0, dy, W, H})});
    c[24] = Pieces({Copy({0, 0, W, 2 * H - h}, {0, 0, W, h})});
    c[25] = Pieces({Copy({0, -dy, W, H}, {0, dy, W, H})});
    c[26] = Pieces({Copy({0, -dy, W, 2 * H - h}, {0, oy, W, my})});
    c[27] = Pieces({Copy({0, oy, W, my}, kWhole)});
    c[28] = Pieces({Same({0, oy, W, my})});
    c[29] = Pieces({Same({0, 0, W, hh + 1}), Same({0, H - hh - 1, W, H})});
    c[30] = Pieces({Copy({0, 0, W, hh + 1}, {0, 0, W, cy + 1}), Copy({0, H - hh - 1, W, H}, {0, cy, W, H})});
    c[31] = Pieces({FoldTB({0, h, W, h + foldH}, {0, h + foldH, W, h + 2 * foldH}), Same({0, 0, W, h})});
    c[32] = Pieces({FoldTB({0, dy - foldH, W, dy}, {0, dy - 2 * foldH, W, dy - foldH}), Same({0, dy, W, H})});
    c[33] = Pieces({Same({0, 0, W, h}), Copy({0, h, W, H}, {0, h, W, h + H20})});
    c[34] = Pieces({Same({0, dy, W, H}), Copy({0, 0, W, dy}, {0, dy - H20, W, dy})});
    // Corners and the centre.
    c[35] = Pieces({Copy({dx, dy, W, H}, kWhole)});
    c[36] = Pieces({Copy({dx, 0, W, h}, kWhole)});
    c[37] = Pieces({Copy({0, 0, w, h}, kWhole)});
    c[38] = Pieces({Copy({0, dy, w, H}, kWhole)});
    c[39] = Pieces({Copy({dx, dy, 2 * W - w, 2 * H - h}, kWhole)});
    c[40] = Pieces({Copy({dx, -dy, 2 * W - w, h}, kWhole)});
    c[41] = Pieces({Copy({-dx, -dy, w, h}, kWhole)});
    c[42] = Pieces({Copy({-dx, dy, w, 2 * H - h}, kWhole)});
    c[43] = Pieces({Same({0, 0, w, h})});
    c[44] = Pieces({Same({0, dy, w, H})});
    c[45] = Pieces({Same({dx, dy, W, H})});
    c[46] = Pieces({Same({dx, 0, W, h})});
    c[47] = Pieces({Copy({0, 0, 2 * W - w, 2 * H - h}, {0, 0, w, h})});
    c[48] = Pieces({Copy({0, -dy, 2 * W - w, H}, {0, dy, w, H})});
    c[49] = Pieces({Copy({-dx, -dy, W, H}, {dx, dy, W, H})});
    c[50] = Pieces({Copy({-dx, 0, W, 2 * H - h}, {dx, 0, W, h})});
    c[51] = Pieces({Copy({-dx, -dy, 2 * W - w, 2 * H - h}, {ox, oy, mx, my})});
    c[52] = Pieces({Copy({ox, oy, mx, my}, kWhole)});
    c[53] = Pieces({Same({ox, oy, mx, my})});
    // Top, bottom, left and right strips, uncovered in place.
    c[54] = Pieces({Same({0, 0, W, hh}), Same({0, H - hh, W, H}), Same({0, 0, hw, H}), Same({W - hw, 0, W, H})});
    // Four corner blocks, each reaching one past hw and hh from its corner.
    c[55] = Pieces({Same({0, 0, hw + 1, hh + 1}), Same({0, H - hh - 1, hw + 1, H}),
                    Same({W - hw - 1, H - hh - 1, W, H}), Same({W - hw - 1, 0, W, hh + 1})});
    // The source is split into quarters at cx + 1 and cy + 1, and each quarter is scaled into the
    // matching corner block.
    c[56] = Pieces({Copy({0, 0, hw + 1, hh + 1}, {0, 0, cx + 1, cy + 1}),
                    Copy({0, H - hh, hw + 1, H}, {0, cy + 1, cx + 1, H}),
                    Copy({W - hw, H - hh, W, H}, {cx + 1, cy + 1, W, H}),
                    Copy({W - hw, 0, W, hh + 1}, {cx + 1, 0, W, cy + 1})});
    // Each quarter's source starts at cx - 1 or cy - 1 where it borders the next, so neighbouring
    // sources overlap near the centre.
    c[57] = Pieces({Copy({-ox, 0, hw + 1, cy + 1}, {0, 0, cx + 1, cy + 1}),
                    Copy({cx - 1, -oy, W, hh + 1}, {cx - 1, 0, W, cy + 1}),
                    Copy({W - hw, cy - 1, W + ox, H}, {cx + 1, cy - 1, W, H}),
                    Copy({0, H - hh, cx + 1, H + oy}, {0, cy + 1, cx + 1, H})});
    // Rounded shapes.
    c[58] = Round({-2 * W, -5, 2 * w, H + 5}, 2 * W, 2 * W);
    c[59] = Round({W - 2 * w, -5, 3 * W, H + 5}, 2 * W, 2 * W);
    c[69] = Round({-5, -2 * H, W + 5, 2 * h}, 2 * H, 2 * H);
    c[70] = Round({-5, H - 2 * h, W + 5, 3 * H}, 2 * H, 2 * H);
    c[80] = Round({-2 * W, -2 * H, 2 * w, 2 * h}, 2 * W, 2 * H);
    c[81] = Round({W - 2 * w, -2 * H, 3 * W, 2 * h}, 2 * W, 2 * H);
    c[82] = Round({-2 * W, H - 2 * h, 2 * w, 3 * H}, 2 * W, 2 * H);
    c[83] = Round({W - 2 * w, H - 2 * h, 3 * W, 3 * H}, 2 * H, 2 * H);
    // A box centred on (cx, cy), reaching w and h each way, with w9_5 by h9_5 corner ellipses.
    c[84] = Round({cx - w, cy - h, cx + w, cy + h}, w9_5, h9_5);
    // The only rounded row with XorWhole set, so the picture also shows outside the box.
    c[85] = RoundRectRule{{w - cx, h - cy, half3W - w, half3H - h}, dx9_5, dy9_5, true};
    // Triangles.
    c[110] = Tri({{{{0, 0}, {2 * w, 0}, {0, 2 * h}}}});
    c[111] = Tri({{{{W, 0}, {W - 2 * w, 0}, {W, 2 * h}}}});
    c[112] = Tri({{{{0, H}, {2 * w, H}, {0, H - 2 * h}}}});
    c[113] = Tri({{{{W, H}, {W - 2 * w, H}, {W, H - 2 * h}}}});
    // Each triangle takes a full left or right edge, with its third point on the top or bottom
    // edge at dx or w.
    c[114] = Tri({{{{W, H}, {W, 0}, {dx, 0}}}, {{{0, H}, {0, 0}, {w, H}}}});
    c[115] = Tri({{{{W, H}, {0, H}, {0, dy}}}, {{{W, 0}, {0, 0}, {W, h}}}});
    // Four triangles share the point (cx, cy), each with one vertex at (0, 0), (W, 0), (0, H) or
    // (W, H).
    c[116] = Tri({{{{cx, cy}, {0, H}, {0, dy}}}, {{{0, 0}, {w, 0}, {cx, cy}}},
                  {{{dx, H}, {cx, cy}, {W, H}}}, {{{cx, cy}, {W, 0}, {W, h}}}});
    c[117] = TriangleGridRule{};
    // Interlaced bands: rows, columns, or both.
    c[60] = Band(2 * w, 0, B::FromFar, B::None, N);
    c[61] = Band(2 * w, 0, B::FromNear, B::None, N);
    c[62] = Band(2 * w, 0, B::NearThenFar, B::None, N);
    c[63] = Band(2 * w, 0, B::FarThenNear, B::None, N);
    c[64] = Band(w, 0, B::Comb, B::None, 0);
    c[71] = Band(0, 2 * h, B::None, B::FromFar, N);
    c[72] = Band(0, 2 * h, B::None, B::FromNear, N);
    c[73] = Band(0, 2 * h, B::None, B::NearThenFar, N);
    c[74] = Band(0, 2 * h, B::None, B::FarThenNear, N);
    c[75] = Band(0, h, B::None, B::Comb, 0);
    // Rows 86–89 pair FromFar and FromNear in all four ways, and rows 90–93 do the same with
    // NearThenFar and FarThenNear.
    c[86] = Band(2 * w, 2 * h, B::FromFar, B::FromFar, N);
    c[87] = Band(2 * w, 2 * h, B::FromFar, B::FromNear, N);
    c[88] = Band(2 * w, 2 * h, B::FromNear, B::FromFar, N);
    c[89] = Band(2 * w, 2 * h, B::FromNear, B::FromNear, N);
    c[90] = Band(2 * w, 2 * h, B::NearThenFar, B::NearThenFar, N);
    c[91] = Band(2 * w, 2 * h, B::NearThenFar, B::FarThenNear, N);
    c[92] = Band(2 * w, 2 * h, B::FarThenNear, B::NearThenFar, N);
    c[93] = Band(2 * w, 2 * h, B::FarThenNear, B::FarThenNear, N);
    c[94] = Band(w, h, B::FromFar, B::Comb, N);
    c[95] = Band(w, h, B::FromNear, B::Comb, N);
    c[96] = Band(w, h, B::Comb, B::FromFar, N);
    c[97] = Band(w, h, B::Comb, B::FromNear, N);
    c[98] = Band(w, h, B::Comb, B::Comb, 0);
    // The only row with a second grid: FromNear bands intersected with FromFar bands of the same
    // size.
    c[99] = BandRule{{2 * w, 2 * h, B::FromNear, B::FromNear, N}, BandArgs{2 * w, 2 * h, B::FromFar, B::FromFar, N}};
    // Torn edges.
    c[65] = Ragged(w, 0, E::FromFar, E::None);
    c[66] = Ragged(w, 0, E::FromNear, E::None);
    c[67] = Ragged(w, 0, E::FromCentre, E::None);
    c[68] = Ragged(w, 0, E::FromBothEdges, E::None);
    c[76] = Ragged(0, h, E::None, E::FromFar);
    c[77] = Ragged(0, h, E::None, E::FromNear);
    c[78] = Ragged(0, h, E::None, E::FromCentre);
    c[79] = Ragged(0, h, E::None, E::FromBothEdges);
    c[100] = Ragged(w, h, E::FromFar, E::FromFar);
    c[101] = Ragged(w, h, E::FromFar, E::FromNear);
    c[102] = Ragged(w, h, E::FromNear, E::FromFar);
    c[103] = Ragged(w, h, E::FromNear, E::FromNear);
    c[104] = Ragged(w, h, E::FromFar, E::FromCentre);
    c[105] = Ragged(w, h, E::FromNear, E::FromCentre);
    c[106] = Ragged(w, h, E::FromCentre, E::FromFar);
    c[107] = Ragged(w, h, E::FromCentre, E::FromNear);
    c[108] = Ragged(w, h, E::FromCentre, E::FromCentre);
    c[109] = Ragged(w, h, E::FromBothEdges, E::FromBothEdges);
    // Pixel effects.
    c[118] = BlendRule{};
    c[119] = RotateRule{{-1, -1}};
    c[120] = RotateRule{{-1, H}};
    c[121] = RotateRule{{W, -1}};
    c[122] = RotateRule{{W, H}};
    // Sprays and speckles.
    c[123] = Spray(w, h, E::FromFar, E::None);
    c[124] = Spray(w, h, E::FromNear, E::None);
    c[125] = Spray(w, h, E::None, E::FromFar);
    c[126] = Spray(w, h, E::None, E::FromNear);
    c[127] = RandomShapeRule{RandomShape::Speckle, 0, 0, E::None, E::None};
    return c;
}
// clang-format on

}  // namespace

const StyleRule& CatalogueRule(int style)
{
    // Built once, on the first call; the language makes concurrent first calls wait for that
    // build, and later calls only index the table.
    static const std::array<StyleRule, kStyleCount> catalogue = BuildCatalogue();
    // No range check is made: style must lie in 0..kStyleCount - 1.
    return catalogue[static_cast<size_t>(style)];
}

}  // namespace imagesaver
