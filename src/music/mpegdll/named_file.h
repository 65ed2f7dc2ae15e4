// Files the library opens by the name its caller hands over: UTF-8 when the
// name is valid UTF-8, else a name in the system's ANSI code page (what older
// callers pass). Linux takes the name's bytes as they are.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace imagesaver::mpegdll {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// True when `text` is valid UTF-8 (shortest forms, no surrogates, up to U+10FFFF).
bool IsUtf8(std::string_view text);

// The file `name` opened with the C library's `mode` ("rb", "wb"), or null.
FilePtr OpenNamedFile(const char* name, const char* mode);

}  // namespace imagesaver::mpegdll
