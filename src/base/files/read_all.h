// The one way the program reads a whole file into memory.
//
// Only regular files are read (a pipe, a device or a folder never is, so a
// FIFO named "x.jpg" cannot block the caller, nor "/dev/zero" fill memory),
// and only up to a stated size: a larger file is refused before anything is
// allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagesaver {

// The largest picture file read: above the largest picture the decoders
// accept (250 megapixels) in any format of ours but an uncompressed BMP.
inline constexpr uint64_t kPictureFileLimit = uint64_t{512} << 20;

enum class ReadStatus {
    Read,
    Missing,         // nothing at that path
    NotRegularFile,  // a folder, a pipe, a device
    TooLarge,        // above the limit
    Failed,          // cannot be opened or read to its end
};

struct WholeFile {
    ReadStatus Status = ReadStatus::Failed;
    std::vector<uint8_t> Bytes;  // every byte when Status is Read, else empty
};

// The file at `hostPath` (a path in the host's own form), at most `limit` bytes.
WholeFile ReadWholeFile(const std::string& hostPath, uint64_t limit);

// Every byte of the file at `hostPath`; nullopt when it cannot be read whole
// within `limit`. The core reads through FileSystem::ReadAll, which maps its
// paths first.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath, uint64_t limit = kPictureFileLimit);

}  // namespace imagesaver
