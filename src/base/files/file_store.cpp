/*
 * Replaces a file whole through a FileStore: the bytes go to a sibling ".new" file, written in
 * chunks, flushed and closed, and that file is then moved over the target. On any failure the
 * sibling is removed and the target is left as it was.
 */
#include "base/files/file_store.h"

#include <algorithm>

namespace imagesaver {

namespace {

// Each Write call is handed at most 1 MiB of the bytes.
constexpr size_t kWriteChunk = size_t{1} << 20;

bool WriteAndClose(NewFile& file, std::string_view bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const size_t n = std::min(kWriteChunk, bytes.size() - done);
        if (!file.Write(bytes.substr(done, n))) return false;
        done += n;
    }
    return file.Flush() && file.Close();
}

}  // namespace

std::string ReplacementPath(const std::string& hostPath) { return hostPath + ".new"; }

bool ReplaceWholeFile(const FileStore& store, const std::string& hostPath, std::string_view bytes)
{
    const std::string temporary = ReplacementPath(hostPath);
    std::unique_ptr<NewFile> file = store.Create(temporary, hostPath);
    if (!file) return false;
    const bool written = WriteAndClose(*file, bytes);
    // The NewFile is dropped before the move or the removal, so nothing still holds the temporary
    // while it is moved or removed.
    file.reset();
    if (written && store.MoveOver(temporary, hostPath)) return true;
    // Reached when the write failed or the move failed.
    store.Remove(temporary);
    return false;
}

}  // namespace imagesaver
