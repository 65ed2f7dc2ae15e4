#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace imagesaver::tool {

// `new NAME -o DIR --pictures PATH... [options]` (new_options.h): makes the
// saver folder DIR/NAME. What was taken and left out goes to `out`, why
// nothing was made to `err`. Returns 0 when the folder is made, 1 when
// nothing was made, 2 when the arguments are malformed.
int NewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace imagesaver::tool
