// What a picture needs to move on screen: its moving parts (one picture, or
// the two of a portrait pair), each the picture alone, kept at up to its
// largest zoom of its fitted size (the motion's amount: at most twice) so
// that a zoom stays sharp, with where its fitted size lies in the composed
// picture; and its captions as a layer of their own, drawn unmoved over the
// moving parts. The loader makes the layers with the composed picture; the
// control draws a frame from them with each part at a place on its own path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/motion/window_resample.h"

namespace imagesaver {

// A caption drawn once on black and once on white over Area: where a pixel
// is B on black and W on white, it is B + c * (W - B) / 255 over colour c,
// which holds for text blended in any way, outline and smoothing included.
struct CaptionLayer {
    Rect Area;  // in the composed picture; empty without a caption
    Bitmap24 OnBlack, OnWhite;
};

// A portrait pair moves each of its halves on its own.
inline constexpr size_t kMaxMovingParts = 2;

struct MovingPart {
    Bitmap24 Source;  // the picture alone
    Rect Placed;      // where it lies, fitted, in the composed picture
};

struct MotionLayers {
    int32_t FrameWidth = 0, FrameHeight = 0;  // the composed picture's size
    std::vector<MovingPart> Parts;            // 1 .. kMaxMovingParts, apart in the composed picture
    CaptionLayer Caption;                     // every part's caption
};

// Layers a control can move: one or two parts, each with pixels.
bool Movable(const MotionLayers& layers);

// The caption layer from two drawings of the caption on a canvas of the
// composed picture's size, one black and one white beforehand.
CaptionLayer MakeCaptionLayer(const Bitmap24& onBlack, const Bitmap24& onWhite);

// Draws the caption layer over `target`, whose top-left pixel is (x, y) of the composed picture, inside `clip`.
void DrawCaptionLayer(const CaptionLayer& layer, Bitmap24& target, int32_t x, int32_t y, const Rect& clip);

// Each part at its window (`windows[i]` of part i's source, drawn with
// `resamplers[i]`) into its place in `target` (the composed picture's pixel
// (0, 0) at (x, y) of `target`), with the captions over them. Layers that are
// not movable, fewer windows or resamplers than parts, or a place not wholly
// inside `target` draw nothing.
void DrawMotionFrame(const MotionLayers& layers, std::span<const SourceWindow> windows, Bitmap24& target, int32_t x,
                     int32_t y, std::span<WindowResampler> resamplers);

}  // namespace imagesaver
