/*
 * Makes one window a desk with a single monitor. OpenWindow hands out at most one Lease at a time.
 * The lease passes each call to the window except Cover, which it ignores, and when destroyed it
 * paints the window black and lets the desk hand the window out again.
 */
#include "slideshow/single_window_desk.h"

namespace imagesaver {

// The desk's window, handed out: every request goes to the window, but it is
// neither moved nor destroyed; giving it back paints it black.
class SingleWindowDesk::Lease final : public MonitorWindow {
public:
    // Setting leased_ makes a second OpenWindow return null until this lease is destroyed; the
    // lease holds the desk by reference, so the desk must outlive it.
    explicit Lease(SingleWindowDesk& desk) : desk_(desk), window_(desk.window_) { desk_.leased_ = true; }
    ~Lease() override
    {
        window_.Paint(nullptr);
        // Cleared after the black paint, so a new lease is handed out only once the old picture is
        // gone.
        desk_.leased_ = false;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    WindowHandle Handle() const override { return window_.Handle(); }
    bool Visible() const override { return window_.Visible(); }
    Rect ClientArea() const override { return window_.ClientArea(); }
    SlideShowPlatform Platform() override { return window_.Platform(); }
    void HideApplicationWindow() override { window_.HideApplicationWindow(); }
    void Close() override { window_.Close(); }
    void Hide() override { window_.Hide(); }
    void ShowInformation(const std::string& text) override { window_.ShowInformation(text); }
    void Cover(const Rect&) override {}
    void Paint(ShowControl* control) override { window_.Paint(control); }
    void Activate() override { window_.Activate(); }

private:
    SingleWindowDesk& desk_;
    MonitorWindow& window_;
};

std::vector<MonitorArea> SingleWindowDesk::Monitors() { return {MonitorArea{"window", window_.ClientArea(), true}}; }

std::unique_ptr<MonitorWindow> SingleWindowDesk::OpenWindow(const MonitorArea&)
{
    // Null while the window is leased; the monitor argument is ignored, as there is only one.
    if (leased_) return nullptr;
    return std::make_unique<Lease>(*this);
}

}  // namespace imagesaver
