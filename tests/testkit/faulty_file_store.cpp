/*
 * Wraps a real file store and sends each step through Strikes, which counts calls per step and
 * fires only at the chosen occurrence of the chosen step. Files from Create come back wrapped, so
 * their writes, flushes and closes are counted against the same store's counters. The store must
 * therefore outlive every file it hands out.
 */
#include "testkit/faulty_file_store.h"

#include <algorithm>

namespace imagesaver::testing {

namespace {

class FaultyNewFile final : public NewFile {
public:
    FaultyNewFile(std::unique_ptr<NewFile> real, const FaultyFileStore& store, size_t writtenBeforeFailing)
        : real_(std::move(real)), store_(store), writtenBeforeFailing_(writtenBeforeFailing)
    {
    }
    bool Write(std::string_view bytes) override
    {
        // On the struck write, the first WrittenBeforeFailing bytes (at most the whole buffer)
        // still reach the real file before false is returned.
        if (!store_.Strikes(StoreStep::Write)) return real_->Write(bytes);
        real_->Write(bytes.substr(0, std::min(writtenBeforeFailing_, bytes.size())));
        return false;
    }
    // Strikes runs before the real call, so a struck flush or close skips the real one entirely.
    bool Flush() override { return !store_.Strikes(StoreStep::Flush) && real_->Flush(); }
    bool Close() override { return !store_.Strikes(StoreStep::Close) && real_->Close(); }

private:
    std::unique_ptr<NewFile> real_;
    const FaultyFileStore& store_;
    size_t writtenBeforeFailing_;
};

}  // namespace

FaultyFileStore::FaultyFileStore(const FileStore& real, StoreFault fault, std::function<void()> stop)
    : real_(real), fault_(fault), stop_(std::move(stop))
{
}

bool FaultyFileStore::Strikes(StoreStep step) const
{
    // Every step's counter rises on each call of that step, so Occurrence counts only calls of the
    // fault's own step. For example, Step Write with Occurrence 2 passes the first write and fails
    // the second.
    if (++seen_[static_cast<int>(step)] != fault_.Occurrence || step != fault_.Step) return false;
    if (stop_) stop_();
    return true;
}

WholeFile FaultyFileStore::Read(const std::string& hostPath, uint64_t limit) const
{
    // A struck read reports the status chosen in ReadAs, with no contents.
    if (Strikes(StoreStep::Read)) return {fault_.ReadAs, {}};
    return real_.Read(hostPath, limit);
}

std::unique_ptr<NewFile> FaultyFileStore::Create(const std::string& hostPath, const std::string& like) const
{
    if (Strikes(StoreStep::Create)) return nullptr;
    std::unique_ptr<NewFile> file = real_.Create(hostPath, like);
    if (!file) return nullptr;
    // The wrapped file keeps a reference to this store so that its own steps share the counters.
    return std::make_unique<FaultyNewFile>(std::move(file), *this, fault_.WrittenBeforeFailing);
}

bool FaultyFileStore::MoveOver(const std::string& from, const std::string& to) const
{
    return !Strikes(StoreStep::MoveOver) && real_.MoveOver(from, to);
}

}  // namespace imagesaver::testing
