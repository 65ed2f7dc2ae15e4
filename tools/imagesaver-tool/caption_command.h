#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace imagesaver::tool {

// caption PICTURE [--template T] [--settings NAME.002]
// Prints the caption the show draws over PICTURE, one line per caption line:
// the template given, else the settings file's, else its file-name rules.
// 2: the arguments are wrong; 1: the picture cannot be read.
int CaptionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace imagesaver::tool
