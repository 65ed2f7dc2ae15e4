// The form of a path that the Windows file API takes at any length. Nothing
// here touches the disk, so the rule holds on every host.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace imagesaver {

// The longest path (in UTF-16 units) the file API takes in its plain form:
// MAX_PATH less room for an 8.3 name, the limit for a new folder.
inline constexpr size_t kPlainPathLimit = 260 - 12;

// `path` as the file API needs it. An absolute path ("C:\..." or
// "\\server\share\...") longer than kPlainPathLimit gets the extended-length
// prefix ("\\?\C:\..." or "\\?\UNC\server\share\..."); since the system takes
// such a path as it stands, "/" becomes "\", and empty, "." and ".." parts are
// resolved here. Every other path (short, relative, already prefixed, a
// device) is returned as it is.
std::string WindowsApiPath(std::string_view path);

}  // namespace imagesaver
