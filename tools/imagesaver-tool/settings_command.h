#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace imagesaver::tool {

// `settings SAVER [--drive X=FOLDER]... [--check]`: loads the saver at path
// SAVER as the show would, with Windows drive X read from FOLDER, and writes
// its report to `out`. Returns 0 when the show has a picture to show, 1 when
// it has none, 2 when the arguments are malformed.
int SettingsCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace imagesaver::tool
