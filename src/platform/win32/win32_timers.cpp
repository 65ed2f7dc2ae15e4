#include "platform/win32/win32_timers.h"

namespace imagesaver::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"ImageSaverTimers";

}  // namespace

class Win32Timers::Slot final : public TimerSlot {
public:
    Slot(Win32Timers& owner, UINT_PTR id) : owner_(owner), id_(id) {}
    ~Slot() override
    {
        Disarm();
        owner_.ticks_.erase(id_);
    }
    // SetTimer with the same id replaces the earlier period and starts it afresh.
    void Arm(uint32_t milliseconds) override
    {
        if (owner_.window_) SetTimer(owner_.window_.Get(), id_, milliseconds, nullptr);
    }
    // KillTimer also drops a WM_TIMER already waiting in the queue.
    void Disarm() override
    {
        if (owner_.window_) KillTimer(owner_.window_.Get(), id_);
    }

private:
    Win32Timers& owner_;
    UINT_PTR id_;
};

Win32Timers::Win32Timers() : window_(kWindowClass, this) {}

Win32Timers::~Win32Timers() = default;

std::unique_ptr<TimerSlot> Win32Timers::CreateSlot(std::function<void()> tick)
{
    const UINT_PTR id = nextId_++;
    ticks_.emplace(id, std::move(tick));
    return std::make_unique<Slot>(*this, id);
}

void Win32Timers::Fire(UINT_PTR id)
{
    const auto it = ticks_.find(id);
    if (it == ticks_.end()) return;
    const std::function<void()> tick = it->second;  // the tick may destroy its slot
    tick();
}

LRESULT Win32Timers::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        Fire(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace imagesaver::win32
