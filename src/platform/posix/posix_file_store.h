// Whole files on a Posix host: a new file is written, fsync'ed, renamed over
// the old one, and the folder fsync'ed so the rename itself survives a crash.
#pragma once

#include "base/files/file_store.h"

namespace imagesaver {

class PosixFileStore final : public FileStore {
public:
    WholeFile Read(const std::string& hostPath, uint64_t limit) const override;
    std::unique_ptr<NewFile> Create(const std::string& hostPath, const std::string& like) const override;
    bool MoveOver(const std::string& from, const std::string& to) const override;
    void Remove(const std::string& hostPath) const override;
};

}  // namespace imagesaver
