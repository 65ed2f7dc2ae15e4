// Drawing a row from two pictures in pieces (internal to the drawing
// through regions): each piece of the row is copied from one picture or
// the other, or blended from both through a byte mask (0xFF takes the byte
// from `inside`, 0 from `outside`). SSE2 is there on every x86-64; AVX2 is
// used where the processor has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace imagesaver::region_detail {

enum class PieceSource : uint8_t { Outside, Blend, Inside };

// Bytes [From, To) of a row, drawn one way.
struct RowPiece {
    uint32_t From;
    uint32_t To;
    PieceSource Take;
};

// Draws the pieces of one row; `mask` is read in the blended pieces only.
void ComposePieces(uint8_t* row, const uint8_t* outside, const uint8_t* inside, const uint8_t* mask,
                   std::span<const RowPiece> pieces);

}  // namespace imagesaver::region_detail
