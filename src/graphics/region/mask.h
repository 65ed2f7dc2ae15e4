// Drawing a row from two pictures in pieces (internal to the drawing
// through regions): each piece of the row is copied from one picture or
// the other, or blended from both through a byte mask (0xFF takes the byte
// from `inside`, 0 from `outside`), in blocks of 32 bytes with AVX2 where
// AllowedCpuLevel() allows it, else in blocks of 16 (portable vector code,
// SSE2 on x86-64, which serves the Scalar level too).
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
