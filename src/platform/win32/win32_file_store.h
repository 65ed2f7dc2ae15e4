// Whole files on Windows: a new file is written and flushed, then moved over
// the old one with MoveFileExW (replace existing, write through). Paths are
// UTF-8, handed to the wide file functions through WideFilePath.
#pragma once

#include "base/files/file_store.h"

namespace imagesaver::win32 {

class Win32FileStore final : public FileStore {
public:
    WholeFile Read(const std::string& hostPath, uint64_t limit) const override;
    std::unique_ptr<NewFile> Create(const std::string& hostPath, const std::string& like) const override;
    bool MoveOver(const std::string& from, const std::string& to) const override;
    void Remove(const std::string& hostPath) const override;
};

}  // namespace imagesaver::win32
