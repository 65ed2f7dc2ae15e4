#include "base/files/read_all.h"

#include <fstream>
#include <iterator>

namespace imagesaver {

std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;  // a folder opens on Posix hosts, and its first read fails
    }
}

}  // namespace imagesaver
