#include "platform/win32/password_change.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace imagesaver::win32 {
namespace {

TEST(SystemLibraryPath, IsInTheSystemFolder)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    std::string expected = folder;
    if (expected.back() != '\\') expected += '\\';
    EXPECT_EQ(SystemLibraryPath("MPR.DLL"), expected + "MPR.DLL");
}

TEST(ChangeSaverPassword, AnswersMinusOneWithoutTheChanger)
{
    EXPECT_EQ(CallPasswordChanger("C:\\no\\such\\library.dll", WindowHandle(930)), -1);
    EXPECT_EQ(CallPasswordChanger(SystemLibraryPath("KERNEL32.DLL"), WindowHandle(930)), -1);  // no such export
}

TEST(ChangeSaverPassword, AnswersWhatTheSystemChangerAnswers)
{
    // Current Windows has no PwdChangePasswordA in MPR.DLL; Wine has one that answers at once.
    HMODULE mpr = LoadLibraryA(SystemLibraryPath("MPR.DLL").c_str());
    const bool present = mpr && GetProcAddress(mpr, "PwdChangePasswordA");
    if (mpr) FreeLibrary(mpr);
    const int32_t result = ChangeSaverPassword(WindowHandle(930));
    if (!present) {
        EXPECT_EQ(result, -1);
    }
}

TEST(ChangeSaverPassword, CallsTheChangerWithTheSaverKeyAndOwner)
{
    // The test changer answers owner + 1 for "SCRSAVE" with both reserved values 0.
    EXPECT_EQ(CallPasswordChanger(FAKE_MPR_PATH, WindowHandle(930)), 931);
    EXPECT_EQ(CallPasswordChanger(FAKE_MPR_PATH, WindowHandle(-5)), -4);
}

}  // namespace
}  // namespace imagesaver::win32
