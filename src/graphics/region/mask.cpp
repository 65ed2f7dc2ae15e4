/*
 * Draws one row of pixels from two source rows, one piece at a time. Each piece either copies its
 * bytes from `outside` or `inside`, or blends them bytewise through `mask` with out ^ ((out ^ in)
 * & m), which takes each bit of `inside` where the mask bit is set. ComposePieces picks the
 * drawing loop on every call from AllowedCpuLevel(): the AVX2 one with 32-byte blocks, or the
 * portable one with 16-byte blocks. Both run the same Pieces template. Pieces shorter than 16
 * bytes, and copies longer than kLongCopy, use memcpy or a byte loop.
 */
#include "graphics/region/mask.h"

#include <cstring>

#include "base/cpu_features.h"

namespace imagesaver::region_detail {

namespace {

// Above this many bytes a copy goes to memcpy, which has the widest moves.
constexpr size_t kLongCopy = 1024;

template <class Block>
[[gnu::always_inline]] inline void CopyBlock(uint8_t* row, const uint8_t* source)
{
    // Going through a local Block with memcpy makes no assumption about the alignment of `row` or
    // `source`.
    Block block;
    std::memcpy(&block, source, sizeof(Block));
    std::memcpy(row, &block, sizeof(Block));
}

template <class Block>
[[gnu::always_inline]] inline void SelectBlock(uint8_t* row, const uint8_t* outside, const uint8_t* inside,
                                               const uint8_t* select)
{
    Block out, in, m;
    std::memcpy(&out, outside, sizeof(Block));
    std::memcpy(&in, inside, sizeof(Block));
    std::memcpy(&m, select, sizeof(Block));
    // This is a bitwise select. For example, out 0x12, in 0x34 and m 0x0F give 0x12 ^ (0x26 &
    // 0x0F) = 0x14: the high nibble comes from `out` and the low nibble from `in`.
    const Block result = out ^ ((out ^ in) & m);
    std::memcpy(row, &result, sizeof(Block));
}

// Whole blocks, then one more ending at the last byte: the bytes it shares
// with the one before come out the same. At least one block of bytes.
template <class Block>
[[gnu::always_inline]] inline void CopyBlocks(uint8_t* row, const uint8_t* source, size_t bytes)
{
    size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) CopyBlock<Block>(row + i, source + i);
    // This needs bytes >= sizeof(Block), or the offset would fall before `row`. For 40 bytes in
    // 16-byte blocks, the loop covers bytes 0 to 31 and the last block covers 24 to 39.
    if (i < bytes) CopyBlock<Block>(row + bytes - sizeof(Block), source + bytes - sizeof(Block));
}

template <class Block>
[[gnu::always_inline]] inline void SelectBlocks(uint8_t* row, const uint8_t* outside, const uint8_t* inside,
                                                const uint8_t* select, size_t bytes)
{
    size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block))
        SelectBlock<Block>(row + i, outside + i, inside + i, select + i);
    if (i < bytes) {
        i = bytes - sizeof(Block);
        SelectBlock<Block>(row + i, outside + i, inside + i, select + i);
    }
}

using Block16 = uint8_t __attribute__((vector_size(16)));
using Block32 = uint8_t __attribute__((vector_size(32)));

template <class Block>
[[gnu::always_inline]] inline void Copy(uint8_t* row, const uint8_t* source, size_t bytes)
{
    // For example, with Block32, 20 bytes take the 16-byte blocks, while 10 or 2000 bytes go to
    // memcpy.
    if (bytes >= sizeof(Block) && bytes <= kLongCopy)
        CopyBlocks<Block>(row, source, bytes);
    else if (bytes >= sizeof(Block16) && bytes <= kLongCopy)
        CopyBlocks<Block16>(row, source, bytes);
    else
        std::memcpy(row, source, bytes);
}

template <class Block>
[[gnu::always_inline]] inline void Select(uint8_t* row, const uint8_t* outside, const uint8_t* inside,
                                          const uint8_t* select, size_t bytes)
{
    // Blends have no upper limit because memcpy cannot select. Fewer than 16 bytes are blended one
    // byte at a time.
    if (bytes >= sizeof(Block)) {
        SelectBlocks<Block>(row, outside, inside, select, bytes);
    } else if (bytes >= sizeof(Block16)) {
        SelectBlocks<Block16>(row, outside, inside, select, bytes);
    } else {
        for (size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<uint8_t>(outside[i] ^ ((outside[i] ^ inside[i]) & select[i]));
    }
}

template <class Block>
[[gnu::always_inline]] inline void Pieces(uint8_t* row, const uint8_t* outside, const uint8_t* inside,
                                          const uint8_t* mask, std::span<const RowPiece> pieces)
{
    for (const RowPiece& piece : pieces) {
        // This needs From <= To, since the unsigned subtraction would wrap otherwise. An empty
        // piece gives 0 bytes, which memcpy and the byte loop both treat as nothing to do.
        const size_t from = piece.From, bytes = piece.To - piece.From;
        switch (piece.Take) {
            case PieceSource::Outside:
                Copy<Block>(row + from, outside + from, bytes);
                break;
            case PieceSource::Inside:
                Copy<Block>(row + from, inside + from, bytes);
                break;
            case PieceSource::Blend:
                Select<Block>(row + from, outside + from, inside + from, mask + from, bytes);
                break;
        }
    }
}

using PiecesFn = void (*)(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, std::span<const RowPiece>);

void Pieces16(uint8_t* row, const uint8_t* outside, const uint8_t* inside, const uint8_t* mask,
              std::span<const RowPiece> pieces)
{
    Pieces<Block16>(row, outside, inside, mask, pieces);
}

#if defined(__GNUC__) && defined(__x86_64__)
// PiecesFor only offers Pieces32 where this is defined.
#define IMAGESAVER_PIECES_AVX2 1
// Only this function is built with AVX2 instructions. It must run only on processors that have
// them, which PiecesFor checks through the level.
__attribute__((target("avx2"))) void Pieces32(uint8_t* row, const uint8_t* outside, const uint8_t* inside,
                                              const uint8_t* mask, std::span<const RowPiece> pieces)
{
    Pieces<Block32>(row, outside, inside, mask, pieces);
}
#endif

// The pieces' drawing for the processor level `level`.
PiecesFn PiecesFor([[maybe_unused]] CpuLevel level)
{
#if defined(IMAGESAVER_PIECES_AVX2)
    if (level >= CpuLevel::Avx2) return Pieces32;
#endif
    return Pieces16;
}

}  // namespace

void ComposePieces(uint8_t* row, const uint8_t* outside, const uint8_t* inside, const uint8_t* mask,
                   std::span<const RowPiece> pieces)
{
    // The processor level is looked up on each call, so each row follows whatever
    // AllowedCpuLevel() returns at that moment.
    PiecesFor(AllowedCpuLevel())(row, outside, inside, mask, pieces);
}

}  // namespace imagesaver::region_detail
