#include "base/files/read_all.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

namespace imagesaver {

namespace {

// The C library's stat, 64-bit sizes everywhere; the path in the host's own
// 8-bit form (the ANSI code page on Windows), as the stream opens it.
#ifdef _WIN32
using FileInfo = struct _stat64;
int StatFile(const std::string& path, FileInfo& info) { return _stat64(path.c_str(), &info); }
#else
using FileInfo = struct stat;
int StatFile(const std::string& path, FileInfo& info) { return ::stat(path.c_str(), &info); }
#endif

// The file's type and size before it is opened: opening a FIFO would wait for
// a writer, and a device ("/dev/zero", "CON") has no end.
ReadStatus CheckBeforeOpening(const std::string& hostPath, uint64_t limit, uint64_t& size)
{
    FileInfo info{};
    if (StatFile(hostPath, info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    if ((info.st_mode & S_IFMT) != S_IFREG) return ReadStatus::NotRegularFile;
    size = static_cast<uint64_t>(info.st_size);
    return size > limit ? ReadStatus::TooLarge : ReadStatus::Read;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& hostPath, uint64_t limit)
{
    WholeFile file;
    uint64_t size = 0;
    file.Status = hostPath.empty() ? ReadStatus::Missing : CheckBeforeOpening(hostPath, limit, size);
    if (file.Status != ReadStatus::Read) return file;
    std::ifstream in(hostPath, std::ios::binary);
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
