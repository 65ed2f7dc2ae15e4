// The handle owners: each ends its handle when it goes and not before, lets
// go of it on Release, and the GDI ones count what they hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/win32/win32_text.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/window_class.h"
#include "testkit/temp_folder.h"

namespace imagesaver::win32 {
namespace {

// GetHandleInformation fails on a handle that has been closed, so a zero answer means the handle
// is gone.
bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

TEST(HandleOwners, AFileIsClosedWhenItsOwnerGoesAndStaysOpenWhenReleased)
{
    imagesaver::testing::TempFolder folder;
    const std::wstring path = WideFilePath(folder.Write("owned.txt", "x"));
    const auto open = [&] {
        return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    HANDLE closed = nullptr;
    {
        // The owner is const and never released, so its destructor at the end of this block is
        // what closes the file.
        const FileHandle file(open());
        ASSERT_TRUE(file);
        closed = file.Get();
    }
    EXPECT_FALSE(IsOpen(closed));
    HANDLE released = nullptr;
    {
        FileHandle file(open());
        // Release hands the handle back and leaves the owner empty, so its destructor has nothing
        // to close.
        released = file.Release();
        EXPECT_FALSE(file);
    }
    EXPECT_TRUE(IsOpen(released));
    CloseHandle(released);
    // INVALID_HANDLE_VALUE, which CreateFileW returns on failure, counts as holding nothing.
    EXPECT_FALSE(FileHandle(INVALID_HANDLE_VALUE));
}

TEST(HandleOwners, GdiOwnersCountWhatTheyHoldAndDeleteIt)
{
    // Counts are taken relative to this, since other GDI objects may already be alive.
    const int64_t before = LiveGdiObjects::Count();
    HBRUSH deleted = nullptr, released = nullptr;
    {
        const GdiObject<HBRUSH> kept(CreateSolidBrush(RGB(1, 2, 3)));
        GdiObject<HBRUSH> handed(CreateSolidBrush(RGB(4, 5, 6)));
        const MemoryDc dc;
        const GdiObject<HBRUSH> none;
        // Two brushes and the memory DC are counted; the empty owner adds nothing.
        EXPECT_EQ(LiveGdiObjects::Count(), before + 3);
        deleted = kept.Get();
        released = handed.Release();
        // Releasing stops the count for that brush at once, before any owner goes.
        EXPECT_EQ(LiveGdiObjects::Count(), before + 2);
    }
    EXPECT_EQ(LiveGdiObjects::Count(), before);
    // GetObjectType answers 0 for the deleted brush; the released brush is still a live brush.
    EXPECT_EQ(GetObjectType(deleted), 0u);
    EXPECT_EQ(GetObjectType(released), static_cast<DWORD>(OBJ_BRUSH));
    DeleteObject(released);
}

// Answers WM_APP with 7 and counts it. Every other message goes to DefWindowProcW, so creating and
// destroying the window still works.
struct Answerer {
    int calls = 0;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_APP) return DefWindowProcW(window, message, wParam, lParam);
        ++calls;
        return 7;
    }
};

TEST(HandleOwners, AMessageOnlyWindowAnswersThroughItsObjectAndGoesWithItsOwner)
{
    Answerer answerer;
    HWND window = nullptr;
    {
        const MessageOnlyWindow owner(L"ImageSaverOwnerTest", &answerer);
        window = owner.Get();
        EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 7);
    }
    EXPECT_EQ(answerer.calls, 1);
    // The window is destroyed with its owner, so the handle no longer names a window.
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace imagesaver::win32
