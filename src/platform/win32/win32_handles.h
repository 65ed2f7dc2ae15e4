// Owners of Win32 handles: one owner each, closed when it goes, never copied.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

// How many GDI objects (DCs, bitmaps, fonts, brushes) the owners below hold
// across the process: each owner counts one up when it takes an object and
// one down when it deletes it, so a leak shows where the system keeps no
// count of its own (Wine). One relaxed atomic step each way, in every build.
class LiveGdiObjects {
public:
    static int64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Taken(const void* handle)
    {
        if (handle) count_.fetch_add(1, std::memory_order_relaxed);
    }
    static void Deleted() { count_.fetch_sub(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> count_{0};
};

// Loads a library only from where it is meant to come from, never from the
// current folder or the search path: a path without a drive (a bare name, a
// relative path) is taken from the program's own folder; the library's own
// dependencies come from its folder and the system folder. Null on failure.
HMODULE LoadLibraryFromKnownPlace(const std::string& path);

// A library loaded with LoadLibraryFromKnownPlace and freed when the owner goes.
class LibraryModule {
public:
    explicit LibraryModule(const std::string& path) : module_(LoadLibraryFromKnownPlace(path)) {}
    ~LibraryModule()
    {
        if (module_) FreeLibrary(module_);
    }
    LibraryModule(const LibraryModule&) = delete;
    LibraryModule& operator=(const LibraryModule&) = delete;

    explicit operator bool() const { return module_ != nullptr; }
    // The export `name` as a function of type Fn, or nullptr.
    template <typename Fn>
    Fn Export(const char* name) const
    {
        return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name))) : nullptr;
    }

private:
    HMODULE module_;
};

// A registry key opened for reading and closed when the owner goes.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& path)
    {
        if (RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey()
    {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    explicit operator bool() const { return key_ != nullptr; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A file opened with CreateFileW, closed when the owner goes (or by Close).
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle != INVALID_HANDLE_VALUE && CloseHandle(handle);
    }

private:
    HANDLE handle_;
};

// A FindFirstFileW search for `pattern` (a UTF-8 path), closed when the owner goes.
class FileSearch {
public:
    FileSearch(const std::string& pattern, WIN32_FIND_DATAW& first)
        : handle_(FindFirstFileW(WideFilePath(pattern).c_str(), &first))
    {
    }
    ~FileSearch()
    {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& data) { return FindNextFileW(handle_, &data) != 0; }

private:
    HANDLE handle_;
};

// A memory device context, deleted when the owner goes.
class MemoryDc {
public:
    MemoryDc() : dc_(CreateCompatibleDC(nullptr)) { LiveGdiObjects::Taken(dc_); }
    ~MemoryDc()
    {
        if (!dc_) return;
        DeleteDC(dc_);
        LiveGdiObjects::Deleted();
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// A GDI object selected into a DC while the owner lives, then deselected and deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), object_(object)
    {
        LiveGdiObjects::Taken(object_);
        if (dc_ && object_) previous_ = SelectObject(dc_, object_);
    }
    ~SelectedObject()
    {
        if (previous_) SelectObject(dc_, previous_);
        if (!object_) return;
        DeleteObject(object_);
        LiveGdiObjects::Deleted();
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    explicit operator bool() const { return object_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_ = nullptr;
};

// A top-down 24-bit DIB section selected into `dc` while the owner lives.
// Rows are padded to 4 bytes, as in Bitmap24.
class DibSection {
public:
    DibSection(HDC dc, int32_t width, int32_t height) : bitmap_(dc, Create(dc, width, height, &bits_)) {}

    uint8_t* Bits() const { return static_cast<uint8_t*>(bits_); }
    explicit operator bool() const { return static_cast<bool>(bitmap_) && bits_ != nullptr; }

private:
    static HBITMAP Create(HDC dc, int32_t width, int32_t height, void** bits)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }

    void* bits_ = nullptr;
    SelectedObject bitmap_;
};

// A GDI object (font, brush, pen) deleted when the owner goes.
template <typename Handle>
class GdiObject {
public:
    explicit GdiObject(Handle handle = nullptr) : handle_(handle) { LiveGdiObjects::Taken(handle_); }
    ~GdiObject()
    {
        if (!handle_) return;
        DeleteObject(handle_);
        LiveGdiObjects::Deleted();
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace imagesaver::win32
