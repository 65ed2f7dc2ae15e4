#include "base/files/read_all.h"

#include <filesystem>
#include <fstream>

namespace imagesaver {

namespace {

// The file's type and size before it is opened: opening a FIFO would wait for
// a writer, and a device has no end.
ReadStatus CheckBeforeOpening(const std::string& hostPath, uint64_t limit, uint64_t& size)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(hostPath, error);
    if (status.type() == std::filesystem::file_type::not_found) return ReadStatus::Missing;
    if (error) return ReadStatus::Failed;
    if (status.type() != std::filesystem::file_type::regular) return ReadStatus::NotRegularFile;
    size = std::filesystem::file_size(hostPath, error);
    if (error) return ReadStatus::Failed;
    return size > limit ? ReadStatus::TooLarge : ReadStatus::Read;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& hostPath, uint64_t limit)
{
    WholeFile file;
    uint64_t size = 0;
    file.Status = hostPath.empty() ? ReadStatus::Missing : CheckBeforeOpening(hostPath, limit, size);
    if (file.Status != ReadStatus::Read) return file;
    std::ifstream in(std::filesystem::path(hostPath), std::ios::binary);
    if (!in) return {ReadStatus::Failed, {}};
    // The size seen before opening, read in one go; a file that grew since is
    // read on, still within the limit, and one that shrank ends early.
    file.Bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(file.Bytes.data()), static_cast<std::streamsize>(size));
    file.Bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return {ReadStatus::Failed, {}};
    if (in) {
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            if (file.Bytes.size() + static_cast<uint64_t>(in.gcount()) > limit) return {ReadStatus::TooLarge, {}};
            file.Bytes.insert(file.Bytes.end(), chunk, chunk + in.gcount());
        }
        if (in.bad()) return {ReadStatus::Failed, {}};
    }
    return file;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath, uint64_t limit)
{
    WholeFile file = ReadWholeFile(hostPath, limit);
    if (file.Status != ReadStatus::Read) return std::nullopt;
    return std::move(file.Bytes);
}

}  // namespace imagesaver
