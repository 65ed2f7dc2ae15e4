// The command line's arguments as UTF-8, on every host: on Windows from the
// wide command line (the C runtime's argv is in the ANSI code page and loses
// what it cannot hold), elsewhere as given. On Windows the console is also
// told that what the tool prints is UTF-8.
#pragma once

#include <string>
#include <vector>

namespace imagesaver::tool {

std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace imagesaver::tool
