// The stream procedures behind a ByteSource. Reads are cut to 32-bit counts;
// the seek procedure's move methods are 0 from the start, 1 from the current
// position, 2 from the end.
#include "stream_source.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace imagesaver::mpegdll {
namespace {

// Maps the C library's SEEK_ constants onto the procedure's move methods. Anything other than
// SEEK_CUR or SEEK_END counts as from the start.
int32_t MoveMethod(int whence)
{
    switch (whence) {
        case SEEK_CUR:
            return 1;
        case SEEK_END:
            return 2;
        default:
            return 0;
    }
}

class StreamSource final : public ByteSource {
public:
    explicit StreamSource(const StreamProcs& procs) : procs_(procs)
    {
        uint8_t nonseekable = 0;
        // The open procedure fills in nonseekable and the context that every later procedure
        // receives. If it leaves nonseekable at 0, the source counts as seekable.
        procs_.open(procs_.self, &nonseekable, &context_);
        seekable_ = nonseekable == 0;
    }
    ~StreamSource() override { procs_.close(procs_.self, context_); }
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    int64_t Read(void* buffer, size_t size) override
    {
        // Requests above INT32_MAX are cut, so a 3 GiB buffer gets at most 2147483647 bytes per
        // call and the caller sees a short read.
        const auto wanted =
            static_cast<int32_t>(std::min<size_t>(size, static_cast<size_t>(std::numeric_limits<int32_t>::max())));
        int32_t got = 0;
        uint8_t ok = 0;
        procs_.read(procs_.self, context_, buffer, wanted, &got, &ok);
        // A failure flag, or a count outside 0..wanted, is answered as -1.
        if (!ok || got < 0 || got > wanted) return -1;
        return got;
    }
    int64_t Seek(int64_t offset, int whence) override
    {
        // Offsets that do not fit in 32 bits, and any seek on a nonseekable stream, fail without
        // calling the procedure.
        if (!seekable_ || offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max())
            return -1;
        int32_t result = -1;
        procs_.seek(procs_.self, context_, static_cast<int32_t>(offset), MoveMethod(whence), &result);
        return result;
    }
    int64_t Size() override
    {
        // The -1 stays as the answer if the procedure leaves the result unwritten.
        int32_t result = -1;
        procs_.size(procs_.self, context_, &result);
        return result;
    }
    bool Seekable() const override { return seekable_; }
    bool Restart() override
    {
        uint8_t ok = 0;
        procs_.restart(procs_.self, context_, &ok);
        return ok != 0;
    }

private:
    StreamProcs procs_;
    void* context_ = nullptr;
    bool seekable_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> OpenStreamSource(const StreamProcs& procs)
{
    // All six procedures must be present, because the source calls them without checks. The open
    // procedure is called only once all are present.
    if (!procs.open || !procs.close || !procs.restart || !procs.read || !procs.seek || !procs.size) return nullptr;
    return std::make_unique<StreamSource>(procs);
}

}  // namespace imagesaver::mpegdll
