#include "platform/win32/win32_timers.h"

namespace imagesaver::win32 {

namespace {

constexpr char kWindowClass[] = "ImageSaverTimers";

ATOM RegisterTimerClass(WNDPROC proc)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass);
}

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
        if (owner_.window_) SetTimer(owner_.window_, id_, milliseconds, nullptr);
    }
    // KillTimer also drops a WM_TIMER already waiting in the queue.
    void Disarm() override
    {
        if (owner_.window_) KillTimer(owner_.window_, id_);
    }

private:
    Win32Timers& owner_;
    UINT_PTR id_;
};

Win32Timers::Win32Timers()
{
    static const ATOM windowClass = RegisterTimerClass(&Win32Timers::WindowProc);
    (void)windowClass;
    window_ =
        CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Timers::~Win32Timers()
{
    if (window_) DestroyWindow(window_);
}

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

LRESULT CALLBACK Win32Timers::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        if (auto* self = reinterpret_cast<Win32Timers*>(GetWindowLongPtrA(window, GWLP_USERDATA))) self->Fire(wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace imagesaver::win32
