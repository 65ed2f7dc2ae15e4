// Window classes of this program and the object behind each of its windows.
// Every window is a Unicode window: classes and windows are made with the
// wide functions, so text messages carry UTF-16.
#pragma once

#include <windows.h>

#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

// Registers the class `name` with `proc`; a class already registered stays as it is.
inline void RegisterWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr,
                                bool arrowCursor = false)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = arrowCursor ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

// The object of a window created with the object as its creation parameter:
// kept at WM_NCCREATE, answered for every later message; nullptr once
// ForgetWindowObject has run.
template <typename T>
T* WindowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

inline void ForgetWindowObject(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

// The window procedure of the windows whose object (see WindowObject) is a
// T: each message goes to T::Dispatch(window, message, wParam, lParam) while
// the object is known, to DefWindowProcW before and after. A T with a private
// Dispatch names this its friend.
template <typename T>
struct ObjectWindowProc {
    static LRESULT CALLBACK Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (T* self = WindowObject<T>(window, message, lParam)) return self->Dispatch(window, message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// Destroys a window whose object must hear none of its last messages.
inline BOOL DestroyObjectWindow(HWND window)
{
    ForgetWindowObject(window);
    return DestroyWindow(window);
}

// A window's WM_PAINT: BeginPaint when made, EndPaint when it goes.
class WindowPaint {
public:
    explicit WindowPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~WindowPaint() { EndPaint(window_, &paint_); }
    WindowPaint(const WindowPaint&) = delete;
    WindowPaint& operator=(const WindowPaint&) = delete;

    HDC Dc() const { return dc_; }
    // The part of the window to paint.
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};  // before dc_: BeginPaint fills it
    HDC dc_;
};

// WM_DESTROY of the program's main window: its object lets go of it and the
// message loop ends.
inline void MainWindowDestroyed(HWND& window)
{
    ForgetWindowObject(window);
    window = nullptr;
    PostQuitMessage(0);
}

// A message-only window of class `className` whose messages reach
// `object`'s Dispatch through ObjectWindowProc; destroyed when the owner goes.
class MessageOnlyWindow {
public:
    template <typename T>
    MessageOnlyWindow(const wchar_t* className, T* object)
        : window_(Create(className, &ObjectWindowProc<T>::Forward, object))
    {
    }

    HWND Get() const { return window_.Get(); }
    explicit operator bool() const { return static_cast<bool>(window_); }

private:
    static HWND Create(const wchar_t* className, WNDPROC proc, void* object)
    {
        RegisterWindowClass(className, proc);
        return CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                               object);
    }

    UniqueHandle<HWND, &DestroyObjectWindow> window_;
};

}  // namespace imagesaver::win32
