// Files the library opens by the name its caller hands over: UTF-8 when the
// name is valid UTF-8, else a name in the system's ANSI code page (what older
// callers pass). Linux takes the name's bytes as they are.
#pragma once

#include <cstdio>
#include <memory>

namespace imagesaver::mpegdll {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file `name` opened with the C library's `mode` ("rb", "wb"), or null.
FilePtr OpenNamedFile(const char* name, const char* mode);

}  // namespace imagesaver::mpegdll
