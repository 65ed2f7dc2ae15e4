// Main-thread timers on Win32: window timers of a message-only window, their
// WM_TIMER messages dispatched by the thread's message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "base/timer.h"
#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

// Must be constructed on the main thread and outlive its slots.
class Win32Timers final : public TimerService {
public:
    Win32Timers();
    ~Win32Timers() override;
    Win32Timers(const Win32Timers&) = delete;
    Win32Timers& operator=(const Win32Timers&) = delete;

    std::unique_ptr<TimerSlot> CreateSlot(std::function<void()> tick) override;

private:
    class Slot;
    friend struct ObjectWindowProc<Win32Timers>;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Fire(UINT_PTR id);

    MessageOnlyWindow window_;
    UINT_PTR nextId_ = 1;
    std::map<UINT_PTR, std::function<void()>> ticks_;
};

}  // namespace imagesaver::win32
