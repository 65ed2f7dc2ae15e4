// Where libraries are loaded from: our own only from the program's folder (or
// a full path), never from the current folder, whatever the system would search.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_library_loader.h"
#include "testkit/temp_folder.h"

namespace imagesaver::win32 {
namespace {

namespace fs = std::filesystem;

// The current folder for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char previous_[MAX_PATH] = {};
};

TEST(LibraryLoading, APlantedLibraryInTheCurrentFolderIsNeverLoaded)
{
    imagesaver::testing::TempFolder folder;
    // A real library (the fake MPR the password test uses) under a name found nowhere but there.
    const std::string planted = folder.Path() + "planted.dll";
    fs::copy_file(FAKE_MPR_PATH, planted);
    {
        const CurrentFolder inside(folder.Path());
        Win32LibraryLoader loader;
        EXPECT_EQ(loader.Load("planted.dll"), nullptr);
        EXPECT_FALSE(LibraryModule("planted.dll"));
        EXPECT_FALSE(LibraryModule(".\\planted.dll"));
        EXPECT_EQ(GetModuleHandleA("planted.dll"), nullptr);
        // Named by its full path, it is the caller's choice, and loads.
        EXPECT_NE(loader.Load(planted), nullptr);
    }
    // Beside the program, a bare name loads.
    EXPECT_TRUE(LibraryModule(FAKE_MPR_PATH));
}

}  // namespace
}  // namespace imagesaver::win32
