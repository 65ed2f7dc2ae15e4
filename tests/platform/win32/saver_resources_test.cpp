// A long show in a real window leaks nothing: two hundred transitions, each
// painted through the window, leave the process's GDI objects and handles
// where they were.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/random.h"
#include "platform/host.h"
#include "platform/win32/form_window.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_timers.h"

namespace imagesaver::win32 {
namespace {

// The system's counts (Wine answers 0 for all three), and the lowest free
// kernel handle: handles are handed out lowest first, so a handle left open
// moves it up.
struct Counts {
    DWORD gdi = 0, user = 0, handles = 0;
    uintptr_t firstFreeHandle = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

Counts Now()
{
    Counts c;
    c.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    c.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    GetProcessHandleCount(GetCurrentProcess(), &c.handles);
    const HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    c.firstFreeHandle = reinterpret_cast<uintptr_t>(probe);
    CloseHandle(probe);
    return c;
}

void PumpUntil(const std::function<bool()>& done)
{
    const ULONGLONG end = GetTickCount64() + 10000;
    while (!done() && GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

TEST(SaverResources, TwoHundredTransitionsLeakNothing)
{
    imagesaver::testing::TempFolder folder;
    SaverSettings settings;
    settings.ImageInterval = 1;
    settings.RandomImage = false;
    settings.EffectSpeed = 1;
    settings.Position = 0;
    for (int i = 0; i < 3; ++i) {
        Bitmap24 picture(300, 200);
        picture.Fill(Bgr{static_cast<uint8_t>(80 * i), 90, static_cast<uint8_t>(200 - 60 * i)});
        const std::string path = folder.Path() + "p" + std::to_string(i) + ".bmp";
        testkit::WriteBmp(path, picture);
        settings.PictureList.push_back(path);
    }
    Win32Application application;
    Win32Services services;
    FormWindow window(application, services,
                      FormDesign{"Resources", WS_POPUP | WS_VISIBLE, 0, nullptr, RECT{0, 0, 400, 300}});
    if (!window) GTEST_SKIP() << "no display to create a window on";
    testkit::TestClock clock;
    testkit::TestTimers timers(clock);
    RandomGenerator random(5);
    RunnerPlatform platform = window.Platform();
    SlideShow runner(RunnerPlatform{platform.Show, timers, platform.Files, random}, settings, window.ClientArea(),
                     false);
    window.ShowComponent = [&runner]() -> ShowControl* { return &runner.Show(); };

    int transitions = 0;
    auto oneTransition = [&] {
        timers.Advance(*timers.NextDue());
        PumpUntil([&] { return !runner.Show().Busy() && timers.NextDue().has_value(); });
        ++transitions;
    };
    for (int i = 0; i < 10; ++i) oneTransition();
    const Counts before = Now();
    std::printf("before: %lu GDI objects, %lu user objects, %lu handles, first free handle %#llx\n", before.gdi,
                before.user, before.handles, static_cast<unsigned long long>(before.firstFreeHandle));
    for (int i = 0; i < 200; ++i) oneTransition();
    const Counts after = Now();
    EXPECT_EQ(after, before) << "gdi " << after.gdi << "/" << before.gdi << ", handles " << after.handles << "/"
                             << before.handles << ", first free handle " << after.firstFreeHandle << "/"
                             << before.firstFreeHandle;
    EXPECT_EQ(transitions, 210);
    EXPECT_FALSE(runner.Show().PaintBuffer().Empty());
}

}  // namespace
}  // namespace imagesaver::win32
