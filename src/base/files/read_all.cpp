#include "base/files/read_all.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>

#include "base/win32/win32_text.h"
#else
#include <unistd.h>
#endif

namespace imagesaver {

namespace {

// The C library's calls, 64-bit sizes everywhere. On Windows the path (UTF-8)
// is looked at and opened through the wide calls, in the form that takes any
// length (WideFilePath): the look by name through the folder search, which
// takes that form where the C library's stat refuses its "?".
#ifdef _WIN32
using FileInfo = struct _stat64;
int StatPath(const std::string& path, FileInfo& info)
{
    // The search names the entry itself: a folder without its trailing separator.
    std::string_view entry = path;
    while (entry.size() > 3 && (entry.back() == '\\' || entry.back() == '/')) entry.remove_suffix(1);
    _wfinddata64_t found{};
    const intptr_t search = _wfindfirst64(win32::WideFilePath(entry).c_str(), &found);
    if (search == -1) return -1;  // errno says why
    _findclose(search);
    info = FileInfo{};
    info.st_mode = (found.attrib & _A_SUBDIR) ? _S_IFDIR : _S_IFREG;
    info.st_size = found.size;
    return 0;
}
int StatOpen(int fd, FileInfo& info) { return _fstat64(fd, &info); }
int OpenForReading(const std::string& path)
{
    return _wopen(win32::WideFilePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int CloseFile(int fd) { return _close(fd); }
long long ReadSome(int fd, uint8_t* into, size_t count)
{
    return _read(fd, into, static_cast<unsigned>(count < (1u << 30) ? count : (1u << 30)));
}
#else
using FileInfo = struct stat;
int StatPath(const std::string& path, FileInfo& info) { return ::stat(path.c_str(), &info); }
int StatOpen(int fd, FileInfo& info) { return ::fstat(fd, &info); }
// Never waits: a FIFO put in the file's place after it was looked at opens at
// once (and is then refused by its type) instead of waiting for a writer.
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
int CloseFile(int fd) { return ::close(fd); }
long long ReadSome(int fd, uint8_t* into, size_t count) { return ::read(fd, into, count); }
#endif

// One open file, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(OpenForReading(path)) {}
    ~OpenFile()
    {
        if (fd_ >= 0) CloseFile(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

// The type and size of what `info` describes: only a regular file is read
// (a device such as "/dev/zero" or "CON" has no end), and only within the limit.
ReadStatus CheckKind(const FileInfo& info, uint64_t limit, uint64_t& size)
{
    if ((info.st_mode & S_IFMT) != S_IFREG) return ReadStatus::NotRegularFile;
    size = static_cast<uint64_t>(info.st_size);
    return size > limit ? ReadStatus::TooLarge : ReadStatus::Read;
}

// Looked at by name before opening, so nothing but a regular file is ever
// opened; looked at again once open, for what was opened is what is read.
ReadStatus CheckBeforeOpening(const std::string& hostPath, uint64_t limit)
{
    FileInfo info{};
    if (StatPath(hostPath, info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    uint64_t size = 0;
    return CheckKind(info, limit, size);
}

// Reads to the end: the size seen at opening into a buffer of that size, then
// on (a file that grew since is read on, still within the limit; one that
// shrank ends early).
ReadStatus ReadToEnd(int fd, uint64_t size, uint64_t limit, std::vector<uint8_t>& bytes)
{
    bytes.resize(static_cast<size_t>(size));
    size_t have = 0;
    uint8_t more[65536];
    for (;;) {
        const bool inBuffer = have < bytes.size();
        const long long got =
            inBuffer ? ReadSome(fd, bytes.data() + have, bytes.size() - have) : ReadSome(fd, more, sizeof more);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ReadStatus::Failed;
        if (got == 0) break;
        if (have + static_cast<uint64_t>(got) > limit) return ReadStatus::TooLarge;
        if (!inBuffer) bytes.insert(bytes.end(), more, more + got);
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return ReadStatus::Read;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& hostPath, uint64_t limit)
{
    if (hostPath.empty()) return {ReadStatus::Missing, {}};
    if (const ReadStatus seen = CheckBeforeOpening(hostPath, limit); seen != ReadStatus::Read) return {seen, {}};
    const OpenFile file(hostPath);
    if (!file.IsOpen()) return {errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed, {}};
    FileInfo info{};
    if (StatOpen(file.Descriptor(), info) != 0) return {ReadStatus::Failed, {}};
    uint64_t size = 0;
    if (const ReadStatus kind = CheckKind(info, limit, size); kind != ReadStatus::Read) return {kind, {}};
    WholeFile whole;
    whole.Status = ReadToEnd(file.Descriptor(), size, limit, whole.Bytes);
    if (whole.Status != ReadStatus::Read) whole.Bytes.clear();
    return whole;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& hostPath, uint64_t limit)
{
    WholeFile file = ReadWholeFile(hostPath, limit);
    if (file.Status != ReadStatus::Read) return std::nullopt;
    return std::move(file.Bytes);
}

}  // namespace imagesaver
