// An MP3 held in memory behind the library's six stream procedures, counting
// how the library uses them. `self` is the stream; the context handed out by
// the open procedure is a distinct address, so mixing the two up shows.
#pragma once

#include "music/mpegdll_exports.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace imagesaver::testing {

struct MemoryStream {
    std::string bytes;
    bool nonseekable = false;
    size_t position = 0;
    int opens = 0, closes = 0, restarts = 0;
    bool wrongContext = false;
    char contextTag = 0;

    static MemoryStream& Check(void* self, void* context)
    {
        auto& s = *static_cast<MemoryStream*>(self);
        if (context != &s.contextTag) s.wrongContext = true;
        return s;
    }

    // The six procedures, in Open's order: open, close, restart, read, seek, size.
    static void OpenProc(void* self, uint8_t* nonseekable, void** context)
    {
        auto& s = *static_cast<MemoryStream*>(self);
        ++s.opens;
        s.position = 0;
        *nonseekable = s.nonseekable ? 1 : 0;
        *context = &s.contextTag;
    }
    static void CloseProc(void* self, void* context) { ++Check(self, context).closes; }
    static void RestartProc(void* self, void* context, uint8_t* res)
    {
        auto& s = Check(self, context);
        ++s.restarts;
        s.position = 0;
        *res = 1;
    }
    static void ReadProc(void* self, void* context, void* buffer, int32_t wanted, int32_t* got, uint8_t* res)
    {
        auto& s = Check(self, context);
        const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), s.bytes.size() - s.position);
        std::memcpy(buffer, s.bytes.data() + s.position, n);
        s.position += n;
        *got = static_cast<int32_t>(n);
        *res = 1;
    }
    static void SeekProc(void* self, void* context, int32_t offset, int32_t method, int32_t* res)
    {
        auto& s = Check(self, context);
        const auto size = static_cast<int64_t>(s.bytes.size());
        const int64_t base = method == 1 ? static_cast<int64_t>(s.position) : method == 2 ? size : 0;
        const int64_t target = base + offset;
        *res = -1;
        if (s.nonseekable || target < 0 || target > size) return;
        s.position = static_cast<size_t>(target);
        *res = static_cast<int32_t>(target);
    }
    static void SizeProc(void* self, void* context, int32_t* res)
    {
        *res = static_cast<int32_t>(Check(self, context).bytes.size());
    }
};

}  // namespace imagesaver::testing
