#include "base/files/read_all.h"

#include <fstream>
#include <iterator>

namespace imagesaver {

namespace {

// The file's length, taken before anything is read; 0 where it cannot seek
// (a pipe), whose bytes are then gathered as they come.
size_t Length(std::streambuf& file)
{
    const std::streamoff end = file.pubseekoff(0, std::ios::end, std::ios::in);
    const std::streamoff start = file.pubseekoff(0, std::ios::beg, std::ios::in);
    return end > 0 && start == 0 ? static_cast<size_t>(end) : 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::streambuf& file = *in.rdbuf();
        const size_t length = Length(file);
        file.sgetc();  // a folder opens on Posix hosts, and its first read fails
        // Read in one go into a buffer of the file's length, so the bytes are never copied on the way.
        std::vector<uint8_t> bytes(length);
        bytes.resize(static_cast<size_t>(
            file.sgetn(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))));
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(&file), std::istreambuf_iterator<char>());
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

}  // namespace imagesaver
