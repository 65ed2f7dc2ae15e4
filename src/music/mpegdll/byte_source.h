// Where the decoder reads its MP3 bytes from: a file, or the caller's stream
// procedures. A source is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace imagesaver::mpegdll {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes; answers the count (0 at the end) or -1 on an error.
    virtual int64_t Read(void* buffer, size_t size) = 0;
    // Moves to `offset` from SEEK_SET, SEEK_CUR or SEEK_END; answers the new
    // position or -1 (always -1 when the source cannot seek).
    virtual int64_t Seek(int64_t offset, int whence) = 0;
    // The size in bytes, or -1 when unknown.
    virtual int64_t Size() = 0;
    virtual bool Seekable() const = 0;
    // Goes back to the first byte; false when that is impossible.
    virtual bool Restart() = 0;
};

// The file at `path` (UTF-8, or the ANSI code page: OpenNamedFile), or null when it cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const char* path);

}  // namespace imagesaver::mpegdll
