// A file store over the host's own that fails (or stops the process) at a
// chosen step of a write: the read, the creation of the new file, its n-th
// write, its flush, its close, or the move into place.
#pragma once

#include <functional>
#include <string>

#include "base/files/file_store.h"

namespace imagesaver::testing {

enum class StoreStep { Read, Create, Write, Flush, Close, MoveOver };

struct StoreFault {
    StoreStep Step = StoreStep::Read;
    int Occurrence = 1;                      // the how-many-th time of that step (1: the first)
    ReadStatus ReadAs = ReadStatus::Failed;  // what a failing read reports
    size_t WrittenBeforeFailing = 0;         // bytes a failing write still puts on the disk (a disk that fills up)
};

class FaultyFileStore final : public FileStore {
public:
    // Without `stop`, the step fails; with it, `stop` runs at the step instead
    // (it is meant not to return: the process ends there).
    FaultyFileStore(const FileStore& real, StoreFault fault, std::function<void()> stop = {});

    WholeFile Read(const std::string& hostPath, uint64_t limit) const override;
    std::unique_ptr<NewFile> Create(const std::string& hostPath, const std::string& like) const override;
    bool MoveOver(const std::string& from, const std::string& to) const override;
    void Remove(const std::string& hostPath) const override { real_.Remove(hostPath); }

    // True at the fault's occurrence of `step` (after stopping there, if asked to).
    bool Strikes(StoreStep step) const;

private:
    const FileStore& real_;
    StoreFault fault_;
    std::function<void()> stop_;
    mutable int seen_[6] = {};
};

}  // namespace imagesaver::testing
