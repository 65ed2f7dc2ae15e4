/*
 * Turns two picture files into transition frames. LoadPictures reads both pictures and stretches
 * NEW to OLD's size. RenderCommand then hands the pair to one TransitionRenderer for a single
 * style and writes that frame. SheetCommand instead renders each style from 0 up to kStyleCount at
 * the same Progress and Step, and lays the frames out as labelled thumbnails on a grid. Read and
 * write failures come out as exceptions from the image-file helpers; both commands return 0 when
 * they finish.
 */
#include "frame_commands.h"

#include <iostream>
#include <stdexcept>

#include "image_files.h"
#include "sheet_drawing.h"
#include "transitions/render_frame.h"
#include "graphics/stretch/stretch.h"
#include "transitions/catalogue.h"

namespace imagesaver::tool {

namespace {

struct Pictures {
    Bitmap24 Old, New;
};

// NEW is brought to OLD's size, as the show composes every picture to one size.
Pictures LoadPictures(const FrameOptions& options)
{
    // Both pictures are read before any size check, so a file that fails to read throws before
    // anything is rendered.
    Pictures p{ReadImage(options.OldPath), ReadImage(options.NewPath)};
    if (p.New.Width() != p.Old.Width() || p.New.Height() != p.Old.Height()) {
        Bitmap24 scaled(p.Old.Width(), p.Old.Height());
        // The whole of NEW is stretched over the whole of the new bitmap, so its aspect is not
        // kept: a 400x300 NEW over a 640x480 OLD becomes 640x480.
        StretchCopy(scaled, 0, 0, scaled.Width(), scaled.Height(), p.New, 0, 0, p.New.Width(), p.New.Height());
        p.New = std::move(scaled);
    }
    return p;
}

}  // namespace

int RenderCommand(const FrameOptions& options)
{
    const Pictures pictures = LoadPictures(options);
    TransitionRenderer renderer;
    Bitmap24 frame;
    FrameResult result;
    // Render fills frame and result; result is not read here.
    renderer.Render({pictures.Old, pictures.New, options.Style, options.Progress, options.Step}, frame, result);
    WriteImage(options.OutPath, frame);
    return 0;
}

int SheetCommand(const FrameOptions& options)
{
    constexpr int32_t kColumns = 16, kRows = 8, kThumbWidth = 160, kLabel = 16, kGap = 4;
    const Pictures pictures = LoadPictures(options);
    // The thumbnail height keeps OLD's aspect at 160 wide and is computed in 64 bits: a 1920x1080
    // OLD gives 160*1080/1920 = 90. The max(1, ...) keeps a very wide picture from getting a
    // zero-height thumbnail.
    const int32_t thumbHeight =
        std::max(1, static_cast<int32_t>(int64_t{kThumbWidth} * pictures.Old.Height() / pictures.Old.Width()));
    const int32_t cellW = kThumbWidth + kGap, cellH = thumbHeight + kLabel + kGap;
    Bitmap24 sheet(kColumns * cellW + kGap, kRows * cellH + kGap);
    sheet.Fill({40, 40, 40});
    TransitionRenderer renderer;
    Bitmap24 frame;
    FrameResult result;
    for (int style = 0; style < kStyleCount; ++style) {
        // Styles fill the grid row by row: style 17 lands in column 1 of row 1.
        const int32_t x = kGap + (style % kColumns) * cellW, y = kGap + (style / kColumns) * cellH;
        DrawLabel(sheet, x + 2, y + 3, std::to_string(style), 2, {255, 255, 255});
        const Rect thumb{x, y + kLabel, x + kThumbWidth, y + kLabel + thumbHeight};
        renderer.Render({pictures.Old, pictures.New, style, options.Progress, options.Step}, frame, result);
        DrawThumbnail(sheet, thumb, frame);
    }
    // The Progress value is drawn near the top-right corner of the sheet.
    DrawLabel(sheet, sheet.Width() - 60, 3, std::to_string(options.Progress), 2, {0, 220, 255});
    WriteImage(options.OutPath, sheet);
    return 0;
}

}  // namespace imagesaver::tool
