// A long show in a real window leaks nothing: two hundred captioned
// transitions, each painted through the window, leave the process's GDI
// objects and handles where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/random.h"
#include "platform/null/null_back_end.h"
#include "platform/win32/form_window.h"
#include "platform/win32/win32_handles.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_timers.h"

namespace imagesaver::win32 {
namespace {

// The system's counts (Wine answers 0 for all three), the GDI objects our
// owners hold, and the lowest free kernel handle: handles are handed out
// lowest first, so a handle left open moves it up.
struct Counts {
    DWORD gdi = 0, user = 0, handles = 0;
    int64_t ownedGdi = 0;
    uintptr_t firstFreeHandle = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

Counts Now()
{
    Counts c;
    c.ownedGdi = LiveGdiObjects::Count();
    c.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    c.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    GetProcessHandleCount(GetCurrentProcess(), &c.handles);
    const HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    c.firstFreeHandle = reinterpret_cast<uintptr_t>(probe);
    CloseHandle(probe);
    return c;
}

// A finished worker's thread may still be exiting when its transition has
// ended, holding a handle for a few milliseconds: the settled counts are the
// lowest of the readings over a quarter of a second. A leak stays in every one.
Counts Settled()
{
    Counts low = Now();
    for (int i = 0; i < 50; ++i) {
        Sleep(5);
        const Counts c = Now();
        low = {std::min(low.gdi, c.gdi), std::min(low.user, c.user), std::min(low.handles, c.handles),
               std::min(low.ownedGdi, c.ownedGdi), std::min(low.firstFreeHandle, c.firstFreeHandle)};
    }
    return low;
}

std::string Describe(const Counts& c)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "%lu GDI objects, %lld held by our owners, %lu user objects, %lu handles, "
                  "first free handle %#llx",
                  c.gdi, static_cast<long long>(c.ownedGdi), c.user, c.handles,
                  static_cast<unsigned long long>(c.firstFreeHandle));
    return text;
}

// Dispatches messages until `done` or 30 s have passed (a loaded machine under
// Wine is slow, a hang is not); false on the timeout.
bool PumpUntil(const std::function<bool()>& done)
{
    const ULONGLONG end = GetTickCount64() + 30000;
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}

TEST(SaverResources, TwoHundredTransitionsLeakNothing)
{
    imagesaver::testing::TempFolder folder;
    SaverSettings settings;
    settings.ImageInterval = 1;
    settings.RandomImage = false;
    settings.EffectSpeed = 1;
    settings.Position = 1;  // a caption drawn through GDI with every picture
    settings.FontSize = 20;
    for (int i = 0; i < 3; ++i) {
        Bitmap24 picture(300, 200);
        picture.Fill(Bgr{static_cast<uint8_t>(80 * i), 90, static_cast<uint8_t>(200 - 60 * i)});
        const std::string path = folder.Path() + "p" + std::to_string(i) + ".bmp";
        testkit::WriteBmp(path, picture);
        settings.PictureList.push_back(path);
    }
    Win32Application application;
    Win32Services services(null::NullBackEnd());
    FormWindow window(application, services,
                      FormDesign{"Resources", WS_POPUP | WS_VISIBLE, 0, nullptr, RECT{0, 0, 400, 300}});
    if (!window) GTEST_SKIP() << "no display to create a window on";
    testkit::TestClock clock;
    testkit::TestTimers timers(clock);
    RandomGenerator random(5);
    SlideShowPlatform platform = window.Platform();
    SlideShow slideShow(SlideShowPlatform{platform.Show, timers, platform.Files, random}, settings, window.ClientArea(),
                        false);
    window.PaintedControl = [&slideShow]() -> ShowControl* { return &slideShow.Show(); };
    ShowControl& show = slideShow.Show();
    int completed = 0;
    show.OnComplete = [&completed, next = show.OnComplete](ShowControl& sender) {
        ++completed;
        next(sender);
    };

    // Moves time on to the next transition and waits for it to end. Between
    // transitions the next picture is prepared on the control's worker: it
    // is let finish before time moves, so each tick finds its picture ready.
    auto oneTransition = [&]() -> ::testing::AssertionResult {
        const int started = completed;
        const bool ended = PumpUntil([&] {
            if (show.Busy()) return false;
            if (completed > started) return true;
            show.WaitForPreparation();
            if (const std::optional<uint64_t> due = timers.NextDue()) timers.Advance(*due);
            return false;
        });
        if (!ended) return ::testing::AssertionFailure() << "transition " << started + 1 << " did not end within 30 s";
        return ::testing::AssertionSuccess();
    };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(oneTransition());
    const Counts before = Settled();
    std::printf("before: %s\n", Describe(before).c_str());
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(oneTransition());
    Counts after = Settled();
    // A worker whose thread was still exiting when the last Start reaped the
    // ended ones is reaped at the next Start: on a loaded machine the counts
    // can differ by its handle. A few more transitions let that go; a leak
    // stays (it grows with every transition).
    for (int extra = 0; extra < 5 && !(after == before); ++extra) {
        std::printf("after:  %s (once more)\n", Describe(after).c_str());
        ASSERT_TRUE(oneTransition());
        after = Settled();
    }
    std::printf("after:  %s\n", Describe(after).c_str());
    EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter:  " << Describe(after);
    EXPECT_GE(completed, 210);
    // The captions went through our GDI owners: white text on pictures and a background without white.
    const Bitmap24& shown = show.PaintBuffer();
    int white = 0;
    for (int32_t y = 0; y < shown.Height(); ++y)
        for (int32_t x = 0; x < shown.Width(); ++x) white += shown.Pixel(x, y) == Bgr{255, 255, 255};
    EXPECT_GT(white, 0) << "no caption on the last picture";
}

}  // namespace
}  // namespace imagesaver::win32
