/*
 * Exercises LoadMediaList, which reads one media section of an IniFile into the matching list of a
 * SaverSettings record. Along the way it resolves moved or relative entries through
 * ResolveMediaPath, expands picture folders through FileSystem::FindEntries, and can fill one
 * MediaEntryReport per entry. The MediaListTest fixture pairs a Windows-style FakeFileSystem with
 * fixed saver and install folders. Its Load helper writes text to a temporary settings file and
 * loads every section of MediaSections() into a fresh record. Two FileSystem subclasses cover what
 * the fake cannot: one flags any look at a network path, the other generates huge folders on
 * demand. The last tests use the host's real file system.
 */
#include "settings/media_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/null/null_back_end.h"
#include "testkit/fake_file_system.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FakeFileSystem;
using testing::TempFolder;

class MediaListTest : public ::testing::Test {
protected:
    // Every test starts from an empty Windows-style fake. Tests add their own files and folders
    // before calling Load.
    MediaListTest() : fs(PathStyle::Windows)
    {
        // The saver folder is where moved files are searched for by name. The install folder's
        // "sample" subfolder is the second place searched.
        loc.SaverDir = "C:\\Savers\\";
        loc.InstallDir = "C:\\Program Files\\brisko\\Screensaver\\";
        fs.AddFolder("C:\\Savers");
    }

    // Loads every media section of `text` into a fresh record.
    SaverSettings Load(const std::string& text)
    {
        TempFolder dir;
        IniFile file(dir.Write("s.002", text));
        SaverSettings record;
        // All sections go into one record, each filling its own list. This lets a test check
        // Pictures, Music, Flash, Video and Web together.
        for (const MediaSection& section : MediaSections()) LoadMediaList(file, section, record, fs, loc);
        return record;
    }

    FakeFileSystem fs;
    SaverLocations loc;
};

using List = std::vector<std::string>;

// Every type the show decodes, in any letter case: JPEG, GIF and BMP first as
// they always came, then the rest; a platform's own types last; nothing else.
TEST_F(MediaListTest, FolderGivesEveryPictureTypeTheShowDecodes)
{
    // The list mixes picture types in several letter cases with a text file, an unsupported
    // ".tif", a name with no extension, and a metafile ".emf". Only the metafile can be turned on,
    // and only by passing extra patterns.
    for (const char* name : {"b.jpg", "a.gif", "c.bmp", "d.JPG", "e.png", "f.jpeg", "g.HEIC", "h.webp", "i.avif",
                             "j.Jfif", "k.jpe", "l.dib", "m.ico", "n.heif", "o.emf", "notes.txt", "p.tif", "q"})
        fs.AddFile(std::string("C:\\Pics\\") + name);
    // A folder whose name ends in ".jpg" must not be listed as a picture.
    fs.AddFolder("C:\\Pics\\sub.jpg");
    // The expected order is by pattern, not by name. The JPEG spellings ".jpg", ".jpeg", ".jpe"
    // and ".jfif" come first, so "k.jpe" precedes "j.Jfif". GIF, BMP/DIB and the newer types
    // follow.
    const List core = {"C:\\Pics\\b.jpg",  "C:\\Pics\\d.JPG", "C:\\Pics\\f.jpeg", "C:\\Pics\\k.jpe",
                       "C:\\Pics\\j.Jfif", "C:\\Pics\\a.gif", "C:\\Pics\\c.bmp",  "C:\\Pics\\l.dib",
                       "C:\\Pics\\e.png",  "C:\\Pics\\m.ico", "C:\\Pics\\h.webp", "C:\\Pics\\g.HEIC",
                       "C:\\Pics\\n.heif", "C:\\Pics\\i.avif"};
    EXPECT_EQ(Load("[Pictures]\r\nC:\\Pics\\=1\r\n").PictureList, core);

    TempFolder dir;
    IniFile file(dir.Write("s.002", "[Pictures]\r\nC:\\Pics\\=1\r\n"));
    SaverSettings record;
    const std::string_view metafiles[] = {"*.emf", "*.wmf"};
    // The extra patterns are matched after the core set, so "o.emf" lands last. "*.wmf" matches
    // nothing and adds nothing.
    LoadMediaList(file, MediaSections()[0], record, fs, loc, nullptr, metafiles);
    List withMetafiles = core;
    withMetafiles.push_back("C:\\Pics\\o.emf");
    EXPECT_EQ(record.PictureList, withMetafiles);

    // Without its backslash a folder is taken for a file, looked for by name, and dropped.
    EXPECT_EQ(Load("[Pictures]\r\nC:\\Pics=1\r\n").PictureList, List{});
}

TEST_F(MediaListTest, FolderExpansionSkipsPicturesAlreadyListed)
{
    fs.AddFile("C:\\Pics\\a.jpg");
    fs.AddFile("C:\\Pics\\b.jpg");
    // The folder is expanded using the entry's own spelling, giving "c:\pics\b.jpg". Its "a.jpg"
    // is skipped because an earlier entry already listed it, despite the different letter case.
    EXPECT_EQ(Load("[Pictures]\r\nC:\\Pics\\a.jpg=1\r\nc:\\pics\\=1\r\n").PictureList,
              (List{"C:\\Pics\\a.jpg", "c:\\pics\\b.jpg"}));
    // The skip only looks back. When the folder expands first, a later explicit entry for the same
    // file is still added, so "a.jpg" appears twice.
    EXPECT_EQ(Load("[Pictures]\r\nc:\\pics\\=1\r\nC:\\Pics\\a.jpg=1\r\n").PictureList,
              (List{"c:\\pics\\a.jpg", "c:\\pics\\b.jpg", "C:\\Pics\\a.jpg"}));
}

TEST_F(MediaListTest, MovedFilesAreFoundBesideTheSaverThenInTheSamples)
{
    fs.AddFile("C:\\Savers\\sunset.jpg");
    fs.AddFile("C:\\Program Files\\brisko\\Screensaver\\sample\\beach.jpg");
    fs.AddFile("C:\\Show\\x=y.jpg");
    // The "sunset.jpg" entry is found by name beside the saver. The bare "beach.jpg" is found in
    // the install folder's "sample" subfolder. "D:\gone.jpg" is dropped. The key "x**y.jpg"
    // decodes to the path "x=y.jpg".
    EXPECT_EQ(Load("[Pictures]\r\nD:\\Old\\sunset.jpg=1\r\nbeach.jpg=1\r\nD:\\gone.jpg=1\r\nC:\\Show\\x**y.jpg=1\r\n")
                  .PictureList,
              (List{"C:\\Savers\\sunset.jpg", "C:\\Program Files\\brisko\\Screensaver\\sample\\beach.jpg",
                    "C:\\Show\\x=y.jpg"}));
}

TEST_F(MediaListTest, ValuesSwitchEntriesOffOnlyWhenZero)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) fs.AddFile(std::string("C:\\P\\") + name);
    // Only values that read as zero switch an entry off, so "0" and "0x0" drop out. An empty value
    // and "on" keep the entry.
    EXPECT_EQ(Load("[Pictures]\r\nC:\\P\\a.jpg=0\r\nC:\\P\\b.jpg=\r\nC:\\P\\c.jpg=on\r\nC:\\P\\d.jpg\r\n"
                   "C:\\P\\e.jpg=0x0\r\n")
                  .PictureList,
              (List{"C:\\P\\b.jpg", "C:\\P\\c.jpg"}));  // a line without "=" is no entry
}

TEST_F(MediaListTest, AddressesAndFolderEntriesOfOtherListsStayAsWritten)
{
    fs.AddFolder("C:\\Tunes");
    // Only Pictures expands folder entries. Music, Video and Web keep a folder entry as written,
    // whether or not the folder exists. Addresses are kept in every list, and "**" in a Web key
    // still decodes to "=".
    SaverSettings r = Load(
        "[Pictures]\r\nhttp://example.com/a.jpg=1\r\n[Music]\r\nC:\\Tunes\\=1\r\nC:\\Nowhere\\=1\r\n"
        "[Flash]\r\nhttp://x/y.swf=1\r\n[Video]\r\nC:\\Videos\\=1\r\n[Web]\r\nhttps://a.b/"
        "c?d**e=1\r\nC:\\NoSuch\\=1\r\n");
    EXPECT_EQ(r.PictureList, List{"http://example.com/a.jpg"});
    EXPECT_EQ(r.MusicList, (List{"C:\\Tunes\\", "C:\\Nowhere\\"}));
    EXPECT_EQ(r.FlashList, List{"http://x/y.swf"});
    EXPECT_EQ(r.VideoList, List{"C:\\Videos\\"});
    EXPECT_EQ(r.WebList, (List{"https://a.b/c?d=e", "C:\\NoSuch\\"}));
}

TEST_F(MediaListTest, FileEntriesMayRepeat)
{
    fs.AddFile("C:\\P\\a.mp3");
    // Unlike folder entries, a file named twice is listed twice, even when the second spelling
    // differs only in case.
    EXPECT_EQ(Load("[Music]\r\nC:\\P\\a.mp3=1\r\nc:\\p\\A.mp3=1\r\n").MusicList,
              (List{"C:\\P\\a.mp3", "c:\\p\\A.mp3"}));
}

TEST_F(MediaListTest, ReportTellsEachEntrysFate)
{
    fs.AddFile("C:\\Savers\\moved.jpg");
    fs.AddFile("C:\\P\\a.jpg");
    fs.AddFile("C:\\P\\off.jpg");
    fs.AddFile("C:\\Pics\\x.jpg");
    fs.AddFile("C:\\Pics\\y.gif");
    fs.AddFolder("C:\\Empty");
    TempFolder dir;
    IniFile file(dir.Write("s.002",
                           "[Pictures]\r\nC:\\P\\a.jpg=1\r\nD:\\old\\moved.jpg=1\r\nC:\\P\\off.jpg=0\r\n"
                           "C:\\gone.jpg=1\r\nC:\\Pics\\=1\r\nC:\\Empty\\=1\r\nZ:\\nowhere\\=1\r\n"
                           "http://x/y.jpg=1\r\n"));
    SaverSettings record;
    std::vector<MediaEntryReport> report;
    // Passing a report vector makes LoadMediaList append one entry per key, in file order.
    LoadMediaList(file, MediaSections()[0], record, fs, loc, &report);
    struct Expected {
        const char* Key;
        const char* Resolved;
        EntryFate Fate;
        size_t Added;
    };
    // Added counts what each entry put in the list: 1 + 1 + 0 + 0 + 2 + 0 + 1 + 1 = 6, as checked
    // below. An entry that is switched off or not found adds nothing. A missing folder is kept as
    // its own entry and adds 1.
    const Expected expected[] = {
        {"C:\\P\\a.jpg", "C:\\P\\a.jpg", EntryFate::Listed, 1},
        {"D:\\old\\moved.jpg", "C:\\Savers\\moved.jpg", EntryFate::Listed, 1},
        {"C:\\P\\off.jpg", "C:\\P\\off.jpg", EntryFate::SwitchedOff, 0},
        {"C:\\gone.jpg", "C:\\gone.jpg", EntryFate::NotFound, 0},
        {"C:\\Pics\\", "C:\\Pics\\", EntryFate::FolderExpanded, 2},
        {"C:\\Empty\\", "C:\\Empty\\", EntryFate::FolderExpanded, 0},
        {"Z:\\nowhere\\", "Z:\\nowhere\\", EntryFate::FolderMissing, 1},
        {"http://x/y.jpg", "http://x/y.jpg", EntryFate::Listed, 1},
    };
    ASSERT_EQ(report.size(), std::size(expected));
    for (size_t i = 0; i < report.size(); ++i) {
        SCOPED_TRACE(expected[i].Key);
        EXPECT_EQ(report[i].Key, expected[i].Key);
        EXPECT_EQ(report[i].Resolved, expected[i].Resolved);
        EXPECT_EQ(report[i].Fate, expected[i].Fate);
        EXPECT_EQ(report[i].Added, expected[i].Added);
    }
    EXPECT_EQ(record.PictureList.size(), 6u);
}

// Many entries, however spelt, naming one folder expand it once; the others
// add nothing and say so.
TEST_F(MediaListTest, EachFolderIsExpandedOnceHoweverItIsSpelt)
{
    fs.AddFile("C:\\Photos\\a.jpg");
    fs.AddFile("C:\\Photos\\b.png");
    // The subfolder "2024" is neither listed nor entered.
    fs.AddFolder("C:\\Photos\\2024");
    // (The fake file system knows no "/", "." nor ".."; FolderIdentity's table has them.)
    const char* spellings[] = {"C:\\Photos\\", "c:\\photos\\", "C:\\Photos\\\\", "C:\\PHOTOS\\"};
    std::string text = "[Pictures]\r\n";
    for (const char* spelling : spellings) text += std::string(spelling) + "=1\r\n";
    // Thousands of plain repeats check that the repeat test holds at volume, and that every repeat
    // reports FolderRepeated with nothing added.
    for (int i = 0; i < 5461; ++i) text += "C:\\Photos\\=1\r\n";
    TempFolder dir;
    IniFile file(dir.Write("s.002", text));
    SaverSettings record;
    std::vector<MediaEntryReport> report;
    LoadMediaList(file, MediaSections()[0], record, fs, loc, &report);
    // Four spellings and all the repeats together yield just the two pictures, from the first
    // spelling's single expansion.
    EXPECT_EQ(record.PictureList, (List{"C:\\Photos\\a.jpg", "C:\\Photos\\b.png"}));
    ASSERT_EQ(report.size(), std::size(spellings) + 5461);
    EXPECT_EQ(report[0].Fate, EntryFate::FolderExpanded);
    for (size_t i = 1; i < report.size(); ++i) {
        EXPECT_EQ(report[i].Fate, EntryFate::FolderRepeated) << report[i].Key;
        EXPECT_EQ(report[i].Added, 0u);
    }
}

TEST(FolderIdentity, SpellingsOfOneFolderAgreeAndOthersDiffer)
{
    const struct {
        const char* folder;
        PathStyle style;
        const char* identity;
    } cases[] = {
        {"C:\\Photos\\", PathStyle::Windows, "c:\\photos\\"},
        {"C:/Photos//2024/../", PathStyle::Windows, "c:\\photos\\"},
        {"b/", PathStyle::Posix, "b/"},
        {"./b/./", PathStyle::Posix, "b/"},
        {"../b/", PathStyle::Posix, "../b/"},
        {"/home/ann/../ann/pics", PathStyle::Posix, "/home/ann/pics/"},
        {"/home/Ann/Pics/", PathStyle::Posix, "/home/Ann/Pics/"},  // letter case counts here
        {"\\\\server\\share\\", PathStyle::Windows, "\\\\server\\share\\"},
        {"C:\\..\\x\\", PathStyle::Windows, "c:\\..\\x\\"},  // ".." never climbs above a drive
    };
    // Worked through the table: on Windows the identity is lower-cased, uses backslashes,
    // collapses doubled separators, resolves "." and "..", and ends with one separator. On Posix,
    // letter case is kept. A leading ".." of a relative path stays. A ".." directly after a drive
    // is kept rather than removing the drive.
    for (const auto& c : cases) EXPECT_EQ(FolderIdentity(c.folder, c.style), c.identity) << c.folder;
}

// A file system that fails the test when a network path is looked at.
class NoNetworkProbes final : public FileSystem {
public:
    // base_ is held by reference, so the wrapped file system must outlive this object.
    explicit NoNetworkProbes(const FileSystem& base) : base_(base) {}
    PathStyle Style() const override { return base_.Style(); }
    // Check records a test failure for a network path unless allowed is set. It always returns
    // true, so every answer still comes from base_.
    bool FileExists(const std::string& path) const override { return Check(path) && base_.FileExists(path); }
    bool FolderExists(const std::string& path) const override { return Check(path) && base_.FolderExists(path); }
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override
    {
        Check(folder);
        return base_.FindEntries(folder, pattern);
    }
    std::string HostPath(const std::string& path) const override { return base_.HostPath(path); }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override
    {
        Check(path);
        return base_.ReadAll(path);
    }
    // Set by the test to match the record's AllowNetworkPaths, so looking at a network path is a
    // failure only when the record forbids network paths.
    bool allowed = false;

private:
    bool Check(const std::string& path) const
    {
        if (!allowed) {
            EXPECT_FALSE(IsNetworkPath(path)) << "looked at " << path;
        }
        return true;
    }
    const FileSystem& base_;
};

TEST_F(MediaListTest, NetworkPathsAreNeitherUsedNorLookedAtUnlessAllowed)
{
    fs.AddFile("\\\\host\\share\\a.jpg");
    fs.AddFile("\\\\host\\share\\b.jpg");
    fs.AddFile("C:\\P\\local.jpg");
    fs.AddFile("\\\\host\\m.mp3");
    NoNetworkProbes guarded(fs);
    TempFolder dir;
    IniFile file(dir.Write("s.002",
                           "[Pictures]\r\n\\\\host\\share\\a.jpg=1\r\n//host/share/a.jpg=1\r\n\\\\host\\share\\=1\r\n"
                           "C:\\P\\local.jpg=1\r\n[Music]\r\n\\\\host\\m.mp3=1\r\n"));
    for (const bool allowed : {false, true}) {
        SaverSettings record;
        record.AllowNetworkPaths = guarded.allowed = allowed;
        std::vector<MediaEntryReport> report;
        // The same report vector gathers every section, so index 4 is the Music entry, after the
        // four Pictures entries.
        for (const MediaSection& section : MediaSections()) LoadMediaList(file, section, record, guarded, loc, &report);
        if (!allowed) {
            EXPECT_EQ(record.PictureList, List{"C:\\P\\local.jpg"});
            EXPECT_TRUE(record.MusicList.empty());
            ASSERT_EQ(report.size(), 5u);
            // The forward-slash "//host/share/a.jpg" counts as a network path too. Index 3, the
            // local file, is the only entry taken.
            for (size_t i : {0, 1, 2, 4}) EXPECT_EQ(report[i].Fate, EntryFate::NetworkSkipped) << report[i].Key;
        } else {
            // ("//host/share/a.jpg" is no path the Windows fake knows.)
            EXPECT_EQ(record.PictureList,
                      (List{"\\\\host\\share\\a.jpg", "\\\\host\\share\\b.jpg", "C:\\P\\local.jpg"}));
            EXPECT_EQ(record.MusicList, List{"\\\\host\\m.mp3"});
        }
    }
}

TEST_F(MediaListTest, TenThousandListedPicturesAreAllTaken)
{
    std::string text = "[Pictures]\r\n";
    for (int i = 0; i < 10000; ++i) {
        const std::string path = "C:\\Photos\\picture" + std::to_string(i) + ".jpg";
        fs.AddFile(path);
        text += path + "=1\r\n";
    }
    // Ten thousand explicit entries stay under the list's limit, so none are dropped and file
    // order is kept to the last.
    const SaverSettings record = Load(text);
    ASSERT_EQ(record.PictureList.size(), 10000u);
    EXPECT_EQ(record.PictureList.back(), "C:\\Photos\\picture9999.jpg");
}

// Two folders of 600,000 pictures each, listed as the file system is asked
// (nothing is stored): the list stops at its most, and the entry that met the
// limit says so.
class GeneratedFolders : public FileSystem {
public:
    // Each FindEntries call builds this many entries afresh, so two folders together exceed
    // kMediaListLimit.
    static constexpr size_t kPerFolder = 600'000;
    PathStyle Style() const override { return PathStyle::Windows; }
    bool FileExists(const std::string& path) const override { return path == "G:\\A\\x.jpg"; }
    bool FolderExists(const std::string& path) const override { return path == "G:\\A\\" || path == "G:\\B\\"; }
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string&) const override
    {
        std::vector<DirEntry> entries(kPerFolder);
        // folder.substr(3, 1) takes the folder letter. "G:\A\" gives "A", so the names run
        // "A0.jpg" through "A599999.jpg".
        for (size_t i = 0; i < kPerFolder; ++i) entries[i].Name = folder.substr(3, 1) + std::to_string(i) + ".jpg";
        return entries;
    }
    std::string HostPath(const std::string& path) const override { return path; }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string&) const override { return std::nullopt; }
};

TEST(MediaListLimit, AListStopsAtItsMostAndSaysWhere)
{
    TempFolder dir;
    IniFile file(dir.Write("s.002", "[Pictures]\r\nG:\\A\\=1\r\nG:\\B\\=1\r\nG:\\A\\x.jpg=1\r\n"));
    SaverSettings record;
    SaverLocations loc;
    std::vector<MediaEntryReport> report;
    LoadMediaList(file, MediaSections()[0], record, GeneratedFolders(), loc, &report);
    // The first folder adds all 600,000. The second fills the rest and ends at "B" numbered
    // kMediaListLimit − 600,000 − 1, because numbering starts at 0.
    ASSERT_EQ(record.PictureList.size(), kMediaListLimit);
    EXPECT_EQ(record.PictureList.back(),
              "G:\\B\\B" + std::to_string(kMediaListLimit - GeneratedFolders::kPerFolder - 1) + ".jpg");
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].Fate, EntryFate::FolderExpanded);
    EXPECT_EQ(report[1].Fate, EntryFate::ListFull);
    EXPECT_EQ(report[1].Added, kMediaListLimit - GeneratedFolders::kPerFolder);
    // Once the list is full, even an existing file reports ListFull and adds nothing.
    EXPECT_EQ(report[2].Fate, EntryFate::ListFull);
    EXPECT_EQ(report[2].Added, 0u);
}

TEST(ResolveMediaPath, OnPosixBothSeparatorsWork)
{
    FakeFileSystem fs(PathStyle::Posix);
    SaverLocations loc;
    loc.SaverDir = "/home/ann/saver/";
    loc.InstallDir = "/usr/share/imagesaver/";
    fs.AddFile("/home/ann/saver/sunset.jpg");
    fs.AddFile("/usr/share/imagesaver/sample/beach.jpg");
    std::string a = "C:\\Old\\sunset.jpg", b = "D:\\x\\beach.jpg", c = "pics\\", d = "";
    // The drive path does not exist on Posix, so the name "sunset.jpg" is found beside the saver.
    // For b, "beach.jpg" is found in the install folder's "sample" subfolder.
    EXPECT_TRUE(ResolveMediaPath(a, fs, loc));
    EXPECT_EQ(a, "/home/ann/saver/sunset.jpg");
    EXPECT_TRUE(ResolveMediaPath(b, fs, loc));
    EXPECT_EQ(b, "/usr/share/imagesaver/sample/beach.jpg");
    // A relative folder entry that is not found is left as written, yet the call still returns
    // true. An empty entry returns false.
    EXPECT_TRUE(ResolveMediaPath(c, fs, loc));
    EXPECT_EQ(c, "pics\\");
    EXPECT_FALSE(ResolveMediaPath(d, fs, loc));
}

// A relative entry names a place in the settings file's folder, on either
// host and for files and folders alike; one not there falls back as a moved
// file does (by name beside the saver), never to the current folder; an
// absolute entry is left as it is.
TEST(ResolveMediaPath, RelativeEntriesAreInTheSettingsFilesFolder)
{
    struct Case {
        PathStyle Style;
        std::string SaverDir, Entry, Expected;
        bool Found;
    };
    // Each case gives the style, saver folder, entry, the path expected after the call, and the
    // expected return value.
    const Case cases[] = {
        {PathStyle::Windows, "D:\\Gift\\", "Pictures\\a.jpg", "D:\\Gift\\Pictures\\a.jpg", true},
        {PathStyle::Windows, "D:\\Gift\\", "Pictures\\", "D:\\Gift\\Pictures\\", true},
        {PathStyle::Windows, "D:\\Gift\\", "Pictures\\b.jpg", "D:\\Gift\\b.jpg", true},
        {PathStyle::Windows, "D:\\Gift\\", "Pictures\\gone.jpg", "Pictures\\gone.jpg", false},
        {PathStyle::Windows, "D:\\Gift\\", "C:\\Pictures\\a.jpg", "C:\\Pictures\\a.jpg", true},
        {PathStyle::Posix, "/media/usb/Gift/", "Pictures\\a.jpg", "/media/usb/Gift/Pictures\\a.jpg", true},
        {PathStyle::Posix, "/media/usb/Gift/", "Pictures/", "/media/usb/Gift/Pictures/", true},
        {PathStyle::Posix, "/media/usb/Gift/", "Other\\", "Other\\", true},
        {PathStyle::Posix, "/media/usb/Gift/", "/srv/Pictures/a.jpg", "/srv/Pictures/a.jpg", true},
    };
    for (const Case& c : cases) {
        FakeFileSystem fs(c.Style);
        const char sep = c.Style == PathStyle::Windows ? '\\' : '/';
        fs.AddFile(c.SaverDir + "Pictures" + sep + "a.jpg");
        fs.AddFile(c.SaverDir + "b.jpg");
        fs.AddFile(c.Style == PathStyle::Windows ? "C:\\Pictures\\a.jpg" : "/srv/Pictures/a.jpg");
        // This file lies only relative to a current folder, so the "gone.jpg" case returns false
        // and its path is left unchanged.
        fs.AddFile("Pictures" + std::string(1, sep) + "gone.jpg");  // in a current folder only
        SaverLocations loc;
        loc.SaverDir = c.SaverDir;
        loc.InstallDir = c.SaverDir + "install" + sep;
        std::string path = c.Entry;
        // On Posix, "Pictures\a.jpg" is joined to SaverDir with its backslash kept and is still
        // found. "Other\" is absent but, as a folder entry, keeps its text and returns true.
        EXPECT_EQ(ResolveMediaPath(path, fs, loc), c.Found) << c.Entry;
        EXPECT_EQ(path, c.Expected) << c.Entry;
    }
}

// On the host's real file system: a saver copied with its pictures and
// internet shortcuts finds them.
TEST(MediaListsOnDisk, FolderEntriesExpandOnTheHost)
{
    TempFolder dir;
    // NullBackEnd's Files is the host's real file system.
    const FileSystem& fs = *null::NullBackEnd().Files;
    std::string pics = dir.MakeFolder("pics");
    std::string web = dir.MakeFolder("web");
    dir.Write("pics/one.jpg", "x");
    dir.Write("pics/two.gif", "x");
    dir.Write("pics/notes.txt", "x");
    // An internet shortcut adds its URL only when it has an InternetShortcut section with a URL
    // key. Both names match in any case, and surrounding quotes are dropped from the value, as in
    // c.url. b.url, lacking the section, adds nothing.
    dir.Write("web/a.url", "[InternetShortcut]\r\nURL=http://example.com/\r\n");
    dir.Write("web/b.url", "[Other]\r\nURL=http://no/\r\n");
    dir.Write("web/c.url", "[internetshortcut]\r\nurl=\"https://quoted/\"\r\n");
    dir.Write("loose.jpg", "x");
    SaverLocations loc;
    loc.SaverDir = dir.Path();
    loc.InstallDir = dir.Path();
    IniFile file(
        dir.Write("s.002", "[Pictures]\r\n" + pics + "=1\r\nC:\\elsewhere\\loose.jpg=1\r\n[Web]\r\n" + web + "=1\r\n"));
    SaverSettings r;
    for (const MediaSection& section : MediaSections()) LoadMediaList(file, section, r, fs, loc);
    // "notes.txt" is left out of the expanded folder, as on the fake.
    EXPECT_EQ(r.PictureList, (List{pics + "one.jpg", pics + "two.gif", dir.Path() + "loose.jpg"}));
    EXPECT_EQ(r.WebList, (List{"http://example.com/", "https://quoted/"}));
}

#ifndef _WIN32
// A Linux file name is bytes: one that is not UTF-8 (written by an old
// Latin-1 system, say) is listed and read by its bytes all the same.
TEST(MediaListsOnDisk, NamesThatAreNotUtf8AreListedByTheirBytes)
{
    TempFolder dir;
    const std::string pics = dir.MakeFolder("pics");
    // This name holds a byte that is not valid UTF-8. The next file's name is valid multibyte
    // UTF-8.
    dir.Write("pics/caf\xE9.jpg", "x");
    dir.Write("pics/夜景.jpg", "y");
    SaverLocations loc;
    loc.SaverDir = loc.InstallDir = dir.Path();
    IniFile file(dir.Write("s.002", "[Pictures]\r\n" + pics + "=1\r\n"));
    SaverSettings r;
    LoadMediaList(file, MediaSections()[0], r, *null::NullBackEnd().Files, loc);
    // The listing order of a real folder is not fixed, so the list is sorted before comparing.
    std::sort(r.PictureList.begin(), r.PictureList.end());
    ASSERT_EQ(r.PictureList, (List{pics + "caf\xE9.jpg", pics + "夜景.jpg"}));
    // Reading through the listed name must reach the same file, returning its single byte 'x'.
    EXPECT_EQ(null::NullBackEnd().Files->ReadAll(r.PictureList[0]), std::vector<uint8_t>{'x'});
}
#endif

}  // namespace
}  // namespace imagesaver
