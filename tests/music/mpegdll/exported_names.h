// The names a shared library of this platform exports, read from its file.
#pragma once

#include <string>
#include <vector>

namespace imagesaver::testing {

// Sorted. A Windows DLL: the names of its export directory, and "#N" for each
// of its N exports that have no name. Elsewhere: the defined global and weak
// symbols of the ELF file's dynamic symbol table. Empty when the file cannot be
// read as such.
std::vector<std::string> ExportedNames(const std::string& path);

}  // namespace imagesaver::testing
