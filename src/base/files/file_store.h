// Whole files kept on the host's disk: read at once, and replaced at once by
// a new file written beside the old one and moved over it (ReplaceWholeFile).
// The host's implementation is its back end's Store (slideshow/back_end.h); tests put in faults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/files/read_all.h"

namespace imagesaver {

// A file being written; dropping it unfinished closes it as it stands.
class NewFile {
public:
    virtual ~NewFile() = default;
    virtual bool Write(std::string_view bytes) = 0;
    // Waits until the written bytes are on the disk.
    virtual bool Flush() = 0;
    virtual bool Close() = 0;
};

class FileStore {
public:
    virtual ~FileStore() = default;

    // As ReadWholeFile: regular files only, at most `limit` bytes.
    virtual WholeFile Read(const std::string& hostPath, uint64_t limit) const = 0;
    // Creates (or empties) `hostPath` for writing; `like` names a file whose
    // permissions it takes where there is one.
    virtual std::unique_ptr<NewFile> Create(const std::string& hostPath, const std::string& like) const = 0;
    // Puts `from` in the place of `to` in one step, whatever `to` was; the
    // change is on the disk when it returns true.
    virtual bool MoveOver(const std::string& from, const std::string& to) const = 0;
    virtual void Remove(const std::string& hostPath) const = 0;
};

// Writes `bytes` to a file beside `hostPath`, flushes it, and moves it over
// `hostPath`. On any failure the file at `hostPath` is left as it was, byte
// for byte, and false is returned.
bool ReplaceWholeFile(const FileStore& store, const std::string& hostPath, std::string_view bytes);

// The file ReplaceWholeFile writes before it moves it into place.
std::string ReplacementPath(const std::string& hostPath);

}  // namespace imagesaver
