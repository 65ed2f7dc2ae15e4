// What a picture needs to move on screen: the picture alone, kept at up to
// its largest zoom of its fitted size (the motion's amount: at most twice) so
// that a zoom stays sharp; where its fitted size
// lies in the composed picture; and its caption as a layer of its own, drawn
// unmoved over the moving picture. The loader makes the layers with the
// composed picture; the control draws a frame from them at a place on the
// picture's path.
#pragma once

#include <cstdint>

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

struct MotionLayers {
    int32_t FrameWidth = 0, FrameHeight = 0;  // the composed picture's size
    Bitmap24 Source;                          // the picture alone
    Rect Placed;                              // where it lies, fitted, in the composed picture
    CaptionLayer Caption;
};

// The caption layer from two drawings of the caption on a canvas of the
// composed picture's size, one black and one white beforehand.
CaptionLayer MakeCaptionLayer(const Bitmap24& onBlack, const Bitmap24& onWhite);

// Draws the caption layer over `target`, whose top-left pixel is (x, y) of the composed picture, inside `clip`.
void DrawCaptionLayer(const CaptionLayer& layer, Bitmap24& target, int32_t x, int32_t y, const Rect& clip);

// The picture at `window` of its source, drawn into its place in `target`
// (the composed picture's pixel (0, 0) at (x, y) of `target`), with the
// caption over it. A place not wholly inside `target` draws nothing.
void DrawMotionFrame(const MotionLayers& layers, const SourceWindow& window, Bitmap24& target, int32_t x, int32_t y,
                     WindowResampler& resampler);

}  // namespace imagesaver
