#include "platform/win32/password_change.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fake_mpr.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {
namespace {

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR registryKey, HWND owner, DWORD reserved1, DWORD reserved2);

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
    const LibraryModule mpr(SystemLibraryPath("MPR.DLL"));
    const auto change = mpr.Export<PwdChangePasswordFn>("PwdChangePasswordA");
    const int32_t result = ChangeSaverPassword(WindowHandle(930));
    if (!change) {
        EXPECT_EQ(result, -1);
        return;
    }
    const DWORD answer = change("SCRSAVE", reinterpret_cast<HWND>(intptr_t{930}), 0, 0);
    std::printf("the system's changer answers %lu\n", answer);
    EXPECT_EQ(result, static_cast<int32_t>(answer));
}

// The test changer records how it was called and answers what it is told.
TEST(ChangeSaverPassword, CallsTheChangerOnceWithTheSaverKeyAndOwner)
{
    // Held loaded, so the record outlives the call's own load and free.
    const LibraryModule fake(FAKE_MPR_PATH);
    const auto record = fake.Export<FakeMprCallRecordFn>("FakeMprCallRecord");
    ASSERT_NE(record, nullptr);
    FakeMprCalls& calls = *record();
    const struct {
        int32_t Owner;
        DWORD Answer;
    } cases[] = {{930, 1}, {-5, 0}, {0, 7}};
    for (const auto& c : cases) {
        calls = {};
        calls.Answer = c.Answer;
        EXPECT_EQ(CallPasswordChanger(FAKE_MPR_PATH, WindowHandle(c.Owner)), static_cast<int32_t>(c.Answer));
        EXPECT_EQ(calls.Count, 1);
        EXPECT_STREQ(calls.RegistryKey, "SCRSAVE");
        EXPECT_EQ(calls.Owner, c.Owner);
        EXPECT_EQ(calls.Reserved1, 0u);
        EXPECT_EQ(calls.Reserved2, 0u);
    }
}

}  // namespace
}  // namespace imagesaver::win32
