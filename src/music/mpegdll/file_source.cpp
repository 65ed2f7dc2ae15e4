// A ByteSource over a file opened with the C runtime by the name the player
// hands over (OpenNamedFile).
#include "byte_source.h"

#include <cstdio>

#include "named_file.h"

namespace imagesaver::mpegdll {
namespace {

class FileSource final : public ByteSource {
public:
    explicit FileSource(FilePtr file) : file_(std::move(file)) {}

    int64_t Read(void* buffer, size_t size) override
    {
        const size_t got = std::fread(buffer, 1, size, file_.get());
        // A short read at the end is a count; -1 is given only when nothing was read and the
        // stream reports an error.
        if (got == 0 && std::ferror(file_.get())) return -1;
        return static_cast<int64_t>(got);
    }
    int64_t Seek(int64_t offset, int whence) override
    {
        // The new position comes from ftell after a successful fseek.
        if (std::fseek(file_.get(), static_cast<long>(offset), whence) != 0) return -1;
        return std::ftell(file_.get());
    }
    int64_t Size() override
    {
        const long here = std::ftell(file_.get());
        // The size is found by seeking to the end; the saved position is then restored so reading
        // goes on where it was.
        if (here < 0 || std::fseek(file_.get(), 0, SEEK_END) != 0) return -1;
        const long size = std::ftell(file_.get());
        std::fseek(file_.get(), here, SEEK_SET);
        return size;
    }
    // A file can always rewind, so Restart is just a seek to the first byte.
    bool Seekable() const override { return true; }
    bool Restart() override { return std::fseek(file_.get(), 0, SEEK_SET) == 0; }

private:
    FilePtr file_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const char* path)
{
    FilePtr file = OpenNamedFile(path, "rb");
    // An unopenable file gives null.
    if (!file) return nullptr;
    return std::make_unique<FileSource>(std::move(file));
}

}  // namespace imagesaver::mpegdll
