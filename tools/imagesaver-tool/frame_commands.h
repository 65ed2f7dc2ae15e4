#pragma once

#include <string>

namespace imagesaver::tool {

struct FrameOptions {
    std::string OldPath, NewPath, OutPath;
    int Style = 1;
    int Progress = 50;
    int Step = 4;
};

// One frame of one style, written to OutPath.
int RenderCommand(const FrameOptions& options);
// Every style at one Progress, labelled, on one sheet written to OutPath.
int SheetCommand(const FrameOptions& options);

}  // namespace imagesaver::tool
