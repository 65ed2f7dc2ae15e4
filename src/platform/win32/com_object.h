// Owners for COM: the calling thread's apartment while the owner lives, an
// interface released when its owner goes, and memory COM hands out
// (CoTaskMemAlloc) freed when its owner goes.
#pragma once

#include <windows.h>
// After windows.h.
#include <objbase.h>

#include <memory>

namespace imagesaver::win32 {

// A single-threaded apartment, as the shell's dialogs want; left only when
// entering it succeeded (S_FALSE too: the thread was in one already).
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

template <typename Interface>
class ComObject {
public:
    ComObject() = default;
    ~ComObject() { Reset(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    explicit operator bool() const { return object_ != nullptr; }
    Interface* operator->() const { return object_; }
    // For a call that hands out the interface: the owner's slot, emptied first.
    Interface** Receive()
    {
        Reset();
        return &object_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

private:
    void Reset()
    {
        if (object_) object_->Release();
        object_ = nullptr;
    }

    Interface* object_ = nullptr;
};

struct CoTaskMemFreer {
    void operator()(void* memory) const { CoTaskMemFree(memory); }
};
template <typename T>
using CoTaskMemory = std::unique_ptr<T, CoTaskMemFreer>;

}  // namespace imagesaver::win32
