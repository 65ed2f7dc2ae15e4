#pragma once

#include <string>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver {

// Replaces `out` with the names of the files (not folders) of `folder` that
// match `pattern`, in enumeration order; with `withExtension` false each name
// is cut before its last ".".
void ListFiles(const FileSystem& fs, const std::string& folder, const std::string& pattern, bool withExtension,
               std::vector<std::string>& out);

}  // namespace imagesaver
