// The show control's host services on Win32: the hand-over wakes the main
// thread's message loop through a message-only window, the clock is
// GetTickCount64, and the pump dispatches the thread's queued messages.
#pragma once

#include <windows.h>

#include "platform/win32/window_class.h"
#include "base/hand_over.h"
#include "show/show_host.h"

namespace imagesaver::win32 {

// Must be constructed on the main thread, which must dispatch its messages.
class Win32HandOver final : public QueuedHandOver {
public:
    Win32HandOver();
    ~Win32HandOver() override;
    Win32HandOver(const Win32HandOver&) = delete;
    Win32HandOver& operator=(const Win32HandOver&) = delete;

protected:
    void PostWake() override;

private:
    friend struct ObjectWindowProc<Win32HandOver>;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    MessageOnlyWindow window_;
};

class Win32Clock final : public ThreadClock {
public:
    uint64_t TickCount() override { return GetTickCount64(); }
    // The performance counter: GetTickCount64 moves in steps of about 16 ms.
    double Milliseconds() override;
    void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
    void SetCurrentThreadPriority(ThreadPriority priority) override;
};

class Win32MessagePump final : public MessagePump {
public:
    explicit Win32MessagePump(MainThreadHandOver& main) : main_(main) {}
    void ProcessMessages() override;

private:
    MainThreadHandOver& main_;
};

// A window that hosts the control: invalidation without erasing, UpdateWindow,
// and the system's colours.
class Win32ControlParent final : public ControlParent {
public:
    explicit Win32ControlParent(HWND window) : window_(window) {}
    void InvalidateRect(const Rect& area) override;
    void UpdateNow() override { UpdateWindow(window_); }
    Bgr ColorToBgr(int32_t color) const override;

private:
    HWND window_;  // not owned
};

}  // namespace imagesaver::win32
