// WindowHandle at the Win32 edge: the 32 bits the command line carries widen
// to an HWND with their sign, and a real window comes back as itself.
#include "platform/win32/win32_window_handle.h"

#include <gtest/gtest.h>

namespace imagesaver::win32 {
namespace {

TEST(Win32WindowHandle, WidensWithTheSignAndKeepsTheLow32Bits)
{
    struct Case {
        int32_t value;
        intptr_t hwnd;
    } cases[] = {{0, 0}, {930, 930}, {-5, -5}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(reinterpret_cast<intptr_t>(ToHwnd(WindowHandle(c.value))), c.hwnd) << c.value;
        EXPECT_EQ(ToWindowHandle(reinterpret_cast<HWND>(c.hwnd)).Value(), c.value) << c.value;
    }
    EXPECT_FALSE(ToWindowHandle(nullptr));
}

TEST(Win32WindowHandle, ARealWindowComesBackAsItself)
{
    const HWND desktop = GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(ToHwnd(ToWindowHandle(desktop)), desktop);
}

}  // namespace
}  // namespace imagesaver::win32
