// The Windows file system and file store with names in any script and paths
// past MAX_PATH: what a picture folder holds is listed, read and written by
// its real name, never as "??.jpg".
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/files/file_store.h"
#include "base/files/windows_path.h"
#include "base/unicode.h"
#include "base/win32/win32_text.h"
#include "platform/null/null_back_end.h"
#include "testkit/temp_folder.h"

namespace imagesaver::win32 {
namespace {

namespace fs = std::filesystem;

// The names mix plain ASCII, an emoji that takes two UTF-16 units, accented Latin, Cyrillic and
// CJK, so every listing and read crosses between UTF-8 and UTF-16 with a different kind of
// character.
const std::vector<std::string> kPictureNames = {"plain.jpg", "party 🎉.jpg", "Zoë café.jpg", "Привет.jpg", "夜景.jpg"};

// Only files are kept and folder entries dropped, and the names are sorted so a comparison does
// not depend on the order the system lists them in.
std::vector<std::string> SortedNames(const std::vector<DirEntry>& entries)
{
    std::vector<std::string> names;
    for (const DirEntry& entry : entries)
        if (!entry.IsFolder) names.push_back(entry.Name);
    std::sort(names.begin(), names.end());
    return names;
}

// A failed read becomes "(unreadable)", which never equals the "bytes of ..." text a test expects,
// so the failure shows up in the assertion message.
std::string Text(const std::optional<std::vector<uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(unreadable)";
}

TEST(Win32UnicodeFiles, PicturesNamedInAnyScriptAreListedAndReadByTheirNames)
{
    imagesaver::testing::TempFolder folder;
    for (const std::string& name : kPictureNames) folder.Write(name, "bytes of " + name);
    const FileSystem& files = *null::NullBackEnd().Files;
    // The expected names are sorted the same way as SortedNames, so only which names are listed
    // matters.
    std::vector<std::string> expected = kPictureNames;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedNames(files.FindEntries(folder.Path(), "*.jpg")), expected);
    for (const std::string& name : kPictureNames) {
        EXPECT_TRUE(files.FileExists(folder.Path() + name)) << name;
        EXPECT_EQ(Text(files.ReadAll(folder.Path() + name)), "bytes of " + name);
    }
    // A wildcard meets the characters themselves.
    EXPECT_EQ(SortedNames(files.FindEntries(folder.Path(), "??.jpg")), std::vector<std::string>{"夜景.jpg"});
    // No file has a .png extension, so this pattern must match nothing.
    EXPECT_TRUE(SortedNames(files.FindEntries(folder.Path(), "*?.png")).empty());
}

// A folder tree below `root` whose deepest folder's path is over 300 UTF-16
// units, made and removed with the system's own extended-length paths.
class DeepFolders {
public:
    // Each part gets a trailing backslash, so path_ always ends in a separator and a file name can
    // be appended directly, as deep + "..." does in the test below.
    explicit DeepFolders(const std::string& root) : path_(root)
    {
        for (const char* part :
             {"Ein sehr langer Ordnername für Urlaubsbilder aus dem Jahr",
              "夜景と花火の写真をまとめて置いておくためのフォルダー",
              "Очень длинное имя папки с фотографиями из отпуска", "and one more plain folder name",
              "Noch ein Ordner mit einem ziemlich langen Namen darin", "the last folder of the deep tree"}) {
            path_ += part;
            path_ += '\\';
            // The "\\?\" prefix lets CreateDirectoryW take a path past MAX_PATH; each folder made
            // is recorded so the destructor can remove it.
            made_.push_back(L"\\\\?\\" + Widen(path_));
            CreateDirectoryW(made_.back().c_str(), nullptr);
        }
    }
    ~DeepFolders()
    {
        // Folders are removed deepest first, since RemoveDirectoryW removes only an empty folder.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) RemoveDirectoryW(it->c_str());
    }
    // Copying is deleted so two objects never try to remove the same folders.
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::vector<std::wstring> made_;
};

TEST(Win32UnicodeFiles, AFileBeyondMaxPathIsWrittenListedReadAndMoved)
{
    imagesaver::testing::TempFolder folder;
    const DeepFolders folders(folder.Path());
    const std::string& deep = folders.Path();
    const std::string file = deep + "夜景 at night.jpg", moved = deep + "moved.jpg";
    // The length is counted in UTF-16 units, as Windows counts it, so a value over 300 puts the
    // file past MAX_PATH (260).
    ASSERT_GT(Utf16Length(file), 300u);
    const FileStore& store = *null::NullBackEnd().Store;
    const FileSystem& files = *null::NullBackEnd().Files;
    // Writing twice covers both creating the file and replacing an existing one at this length.
    ASSERT_TRUE(ReplaceWholeFile(store, file, "first")) << "cannot write " << file;
    ASSERT_TRUE(ReplaceWholeFile(store, file, "second")) << "cannot replace " << file;
    EXPECT_TRUE(files.FolderExists(deep));
    EXPECT_TRUE(files.FileExists(file));
    EXPECT_EQ(SortedNames(files.FindEntries(deep, "*")), std::vector<std::string>{"夜景 at night.jpg"});
    EXPECT_EQ(Text(files.ReadAll(file)), "second");
    const WholeFile read = store.Read(file, 100);
    EXPECT_EQ(read.Status, ReadStatus::Read);
    EXPECT_EQ(std::string(read.Bytes.begin(), read.Bytes.end()), "second");
    // A folder path gives NotRegularFile and an absent name gives Missing, so the store tells the
    // two failures apart.
    EXPECT_EQ(store.Read(deep, 100).Status, ReadStatus::NotRegularFile);
    EXPECT_EQ(store.Read(deep + "none.jpg", 100).Status, ReadStatus::Missing);

    ASSERT_TRUE(store.MoveOver(file, moved));
    EXPECT_FALSE(files.FileExists(file));
    EXPECT_EQ(Text(files.ReadAll(moved)), "second");
    store.Remove(moved);
    // The deepest folder must be empty again here, or DeepFolders could not remove it.
    EXPECT_TRUE(files.FindEntries(deep, "*.jpg").empty());
}

TEST(Win32UnicodeFiles, FullPathsAndTheProgramsOwnPathComeBackAsUtf8)
{
    imagesaver::testing::TempFolder folder;
    const std::string inside = folder.MakeFolder("Привет");
    // "..\\Привет\\.\\夜景.jpg" steps out of Привет, back into it, stays put at ".", and so resolves
    // to inside + "夜景.jpg".
    EXPECT_EQ(null::NullBackEnd().FullPath(inside + "..\\Привет\\.\\夜景.jpg"), inside + "夜景.jpg");
    const std::string self = null::NullBackEnd().ExecutablePath();
    EXPECT_TRUE(IsValidUtf8(self));
    EXPECT_TRUE(null::NullBackEnd().Files->FileExists(self)) << self;
}

// The installation folder recorded in the registry, as the user's own key holds it.
TEST(Win32UnicodeFiles, TheRecordedInstallationFolderComesBackAsUtf8)
{
    const std::string name = "ImageSaver Unicode Test";
    // The key lives under HKEY_CURRENT_USER, so the test writes it without administrator rights.
    const std::wstring key = L"Software\\Norvale\\" + Widen(name);
    const std::string folder = "C:\\Program Files\\Bilder 夜景 Привет 🎉";
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    const std::wstring value = Widen(folder);
    // A null value name sets the key's default value; the size is in bytes and includes the
    // terminating null, (size + 1) * sizeof(wchar_t).
    RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    EXPECT_EQ(null::NullBackEnd().InstallDir->RecordedInstallDir(name), std::optional<std::string>(folder));
    // EXPECT_EQ does not return on failure, so the test key is deleted either way.
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace
}  // namespace imagesaver::win32
