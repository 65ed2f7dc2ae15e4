// The rules a name must keep to be a file name on Windows, wherever the tool
// runs: a saver made on Linux is copied to Windows whole.
#pragma once

#include <string>
#include <string_view>

namespace imagesaver::tool {

// Why `name` cannot be a Windows file name with `extension` after it (".scr"),
// in words ("holds the character ':' ..."); empty when it can.
std::string WindowsNameProblem(std::string_view name, std::string_view extension);

// `name` made into a usable Windows file name, keeping what it can: each
// forbidden character becomes "_", trailing dots and spaces go, and a reserved
// device name ("con.jpg") gets a "_" in front.
std::string UsableWindowsName(std::string_view name);

}  // namespace imagesaver::tool
