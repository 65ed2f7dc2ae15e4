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

// No tally: for the handles that are not GDI objects.
struct Uncounted {
    static void Taken(const void*) {}
    static void Deleted() {}
};

// The owner of one handle: `Close` ends it when the owner goes (or at
// Reset), `kEmpty` is the value that holds nothing (0, or -1 for the kernel
// handles where that is INVALID_HANDLE_VALUE), and `Count` tallies the handles
// held. Never copied.
template <typename Handle, auto Close, intptr_t kEmpty = 0, typename Count = Uncounted>
class UniqueHandle {
public:
    explicit UniqueHandle(Handle handle = Empty()) : handle_(handle)
    {
        if (*this) Count::Taken(handle_);
    }
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    explicit operator bool() const { return handle_ != Empty(); }
    Handle Get() const { return handle_; }
    // Ends the handle now and takes `handle` in its place.
    void Reset(Handle handle = Empty())
    {
        if (*this) Close(Release());
        handle_ = handle;
        if (*this) Count::Taken(handle_);
    }
    // Lets go of the handle without ending it; the caller owns it now.
    Handle Release()
    {
        const Handle handle = handle_;
        handle_ = Empty();
        if (handle != Empty()) Count::Deleted();
        return handle;
    }

private:
    static Handle Empty() { return reinterpret_cast<Handle>(kEmpty); }

    Handle handle_;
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

    explicit operator bool() const { return static_cast<bool>(module_); }
    // The export `name` as a function of type Fn, or nullptr.
    template <typename Fn>
    Fn Export(const char* name) const
    {
        return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), name))) : nullptr;
    }

private:
    UniqueHandle<HMODULE, &FreeLibrary> module_;
};

// A registry key opened for reading and closed when the owner goes.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& path) : key_(Open(root, path)) {}

    explicit operator bool() const { return static_cast<bool>(key_); }
    HKEY Get() const { return key_.Get(); }

private:
    static HKEY Open(HKEY root, const std::string& path)
    {
        HKEY key = nullptr;
        return RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr;
    }

    UniqueHandle<HKEY, &RegCloseKey> key_;
};

// A file opened with CreateFileW, closed when the owner goes.
using FileHandle = UniqueHandle<HANDLE, &CloseHandle, -1>;

// A FindFirstFileW search for `pattern` (a UTF-8 path), closed when the owner goes.
class FileSearch {
public:
    FileSearch(const std::string& pattern, WIN32_FIND_DATAW& first)
        : handle_(FindFirstFileW(WideFilePath(pattern).c_str(), &first))
    {
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool Next(WIN32_FIND_DATAW& data) { return FindNextFileW(handle_.Get(), &data) != 0; }

private:
    UniqueHandle<HANDLE, &FindClose, -1> handle_;
};

// A GDI object (font, brush, pen, bitmap) deleted when the owner goes.
template <typename Handle>
using GdiObject = UniqueHandle<Handle, &DeleteObject, 0, LiveGdiObjects>;

// A device context made with CreateCompatibleDC, deleted when the owner goes.
using GdiDc = UniqueHandle<HDC, &DeleteDC, 0, LiveGdiObjects>;

// An enhanced metafile, deleted when the owner goes.
using EnhancedMetafile = UniqueHandle<HENHMETAFILE, &DeleteEnhMetaFile>;

// A memory device context compatible with the screen.
class MemoryDc : public GdiDc {
public:
    MemoryDc() : GdiDc(CreateCompatibleDC(nullptr)) {}
};

// A GDI object selected into a DC while the owner lives, then deselected and deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), object_(object)
    {
        if (dc_ && object_) previous_ = SelectObject(dc_, object_.Get());
    }
    ~SelectedObject()
    {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    explicit operator bool() const { return static_cast<bool>(object_); }

private:
    HDC dc_;
    GdiObject<HGDIOBJ> object_;  // deleted after the body above has deselected it
    HGDIOBJ previous_ = nullptr;
};

// A top-down DIB section selected into `dc` while the owner lives: 24 bits a
// pixel unless told (rows padded to 4 bytes, as in Bitmap24), or 32 (B, G, R, 0).
class DibSection {
public:
    DibSection(HDC dc, int32_t width, int32_t height, WORD bitCount = 24)
        : bitmap_(dc, Create(dc, width, height, bitCount, &bits_))
    {
    }

    uint8_t* Bits() const { return static_cast<uint8_t*>(bits_); }
    explicit operator bool() const { return static_cast<bool>(bitmap_) && bits_ != nullptr; }

private:
    static HBITMAP Create(HDC dc, int32_t width, int32_t height, WORD bitCount, void** bits)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = bitCount;
        info.bmiHeader.biCompression = BI_RGB;
        return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }

    void* bits_ = nullptr;
    SelectedObject bitmap_;
};

}  // namespace imagesaver::win32
