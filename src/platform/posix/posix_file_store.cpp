#include "platform/posix/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/files/paths.h"

namespace imagesaver {

namespace {

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int fd_;
};

class PosixNewFile final : public NewFile {
public:
    explicit PosixNewFile(int fd) : fd_(fd) {}

    bool Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    bool Flush() override { return ::fsync(fd_.Get()) == 0; }
    bool Close() override { return fd_.Close(); }

private:
    Descriptor fd_;
};

// The folder's entries on the disk (a rename is an entry of the folder).
bool SyncFolderOf(const std::string& path)
{
    const std::string_view part = FolderPart(path, PathStyle::Posix);
    const std::string folder = part.empty() ? std::string(".") : std::string(part);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

}  // namespace

WholeFile PosixFileStore::Read(const std::string& hostPath, uint64_t limit) const
{
    return ReadWholeFile(hostPath, limit);
}

std::unique_ptr<NewFile> PosixFileStore::Create(const std::string& hostPath, const std::string& like) const
{
    // A file left by a write that never finished goes first, so the new one
    // is made afresh with the mode the old file has (or the umask's default).
    ::unlink(hostPath.c_str());
    struct stat original {};
    const bool hasOriginal = ::stat(like.c_str(), &original) == 0;
    if (hasOriginal && ::access(like.c_str(), W_OK) != 0) return nullptr;  // a file we may not change
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    auto file = std::make_unique<PosixNewFile>(fd);
    if (hasOriginal && ::fchmod(fd, original.st_mode & 07777) != 0) return nullptr;
    return file;
}

bool PosixFileStore::MoveOver(const std::string& from, const std::string& to) const
{
    return std::rename(from.c_str(), to.c_str()) == 0 && SyncFolderOf(to);
}

void PosixFileStore::Remove(const std::string& hostPath) const { ::unlink(hostPath.c_str()); }

}  // namespace imagesaver
