/*
 * Writes whole files on Windows. Create deletes any leftover file at the path and opens a fresh
 * one, carrying over only the hidden and archive attributes of the file it will replace. The
 * caller writes, flushes and closes the returned NewFile, then MoveOver renames it over the
 * target.
 */
#include "platform/win32/win32_file_store.h"

#include <algorithm>

#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

class Win32NewFile final : public NewFile {
public:
    explicit Win32NewFile(HANDLE handle) : file_(handle) {}

    bool Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            // Each call writes at most 1 MiB, so a size beyond DWORD's range never reaches
            // WriteFile; a 3 MiB buffer takes three calls.
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
            DWORD written = 0;
            // A call that writes nothing fails the whole write instead of looping forever.
            if (!WriteFile(file_.Get(), bytes.data(), chunk, &written, nullptr) || written == 0) return false;
            bytes.remove_prefix(written);
        }
        return true;
    }
    bool Flush() override { return FlushFileBuffers(file_.Get()) != 0; }
    bool Close() override
    {
        const HANDLE handle = file_.Release();
        // Release takes the handle from the owner first, so the destructor never closes it again;
        // a second Close sees INVALID_HANDLE_VALUE and returns false.
        return handle != INVALID_HANDLE_VALUE && CloseHandle(handle);
    }

private:
    FileHandle file_;
};

}  // namespace

WholeFile Win32FileStore::Read(const std::string& hostPath, uint64_t limit) const
{
    return ReadWholeFile(hostPath, limit);
}

std::unique_ptr<NewFile> Win32FileStore::Create(const std::string& hostPath, const std::string& like) const
{
    // A file left by a write that never finished goes first. The old file
    // stays hidden if it was; a read-only one is never replaced (MoveFileExW
    // refuses it).
    const std::wstring path = WideFilePath(hostPath);
    DeleteFileW(path.c_str());
    const DWORD original = GetFileAttributesW(WideFilePath(like).c_str());
    // With neither attribute set, the masked value is 0 and the file is created as
    // FILE_ATTRIBUTE_NORMAL.
    const DWORD attributes = original == INVALID_FILE_ATTRIBUTES
                                 ? FILE_ATTRIBUTE_NORMAL
                                 : (original & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32NewFile>(handle);
}

bool Win32FileStore::MoveOver(const std::string& from, const std::string& to) const
{
    return MoveFileExW(WideFilePath(from).c_str(), WideFilePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Win32FileStore::Remove(const std::string& hostPath) const { DeleteFileW(WideFilePath(hostPath).c_str()); }

}  // namespace imagesaver::win32
