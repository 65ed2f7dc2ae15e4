#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace imagesaver::tool {

// `library SAVER`: the saver's picture index as the show keeps it: its
// pictures and folders, the last refresh and what it found, how many the
// round under way has shown, and the next few to be dealt. Returns 0, 1 when
// the saver has no index (yet), 2 when the arguments are malformed.
int LibraryCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace imagesaver::tool
