// The one way the program reads a whole file into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagesaver {

// Every byte of the file at `hostPath` (a path in the host's own form);
// nullopt when it cannot be opened or read to its end (a folder included).
// The core reads through FileSystem::ReadAll, which maps its paths first.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath);

}  // namespace imagesaver
