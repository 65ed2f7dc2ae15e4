// A ByteSource over the caller's six stream procedures (stream mode of Open).
#pragma once

#include "byte_source.h"
#include "music/mpegdll_exports.h"

#include <memory>

namespace imagesaver::mpegdll {

struct StreamProcs {
    MpegStreamOpenProc open = nullptr;
    MpegStreamCloseProc close = nullptr;
    MpegStreamRestartProc restart = nullptr;
    MpegStreamReadProc read = nullptr;
    MpegStreamSeekProc seek = nullptr;
    MpegStreamSizeProc size = nullptr;
    void* self = nullptr;
};

// Calls the open procedure and answers the source, which calls the close
// procedure when it goes. Null when a procedure is missing.
std::unique_ptr<ByteSource> OpenStreamSource(const StreamProcs& procs);

}  // namespace imagesaver::mpegdll
