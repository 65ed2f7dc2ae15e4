// `imagesaver-tool new`: the folder it makes is loaded as the saver loads it,
// after the folder has been moved elsewhere, and its pictures shown by the
// slide show; bad names, an existing folder and encryption.
#include "new_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "picture_check.h"
#include "platform/null/null_back_end.h"
#include "settings/ini_file.h"
#include "settings/setting_table.h"
#include "settings_command.h"
#include "slideshow/slide_show.h"
#include "startup/load_settings.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::Utf8Path;

// The side of the square test pictures. ShownInTurn shows them on a screen of the same size, so
// the centre pixel is the picture's own colour.
constexpr int32_t kSide = 32;
// Channels are in Bgr order, so kRed is {blue 0, green 0, red 255}.
const Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

Bitmap24 Solid(Bgr colour)
{
    Bitmap24 b(kSide, kSide);
    b.Fill(colour);
    return b;
}

// Lists the names directly inside a folder, sorted so that comparisons do not depend on listing
// order. Each name is converted byte for byte from its u8string, so non-ASCII names stay UTF-8.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Utf8Path(folder))) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The saver as the Windows saver finds it from its own path: the settings
// record and every list, each entry resolved.
SaverSettings LoadAsTheSaver(const std::string& scr)
{
    // Only the scr path leads to the settings. The locations filled by LoadSaverSettings are not
    // used.
    const BackEnd& host = null::NullBackEnd();
    const StartupEnvironment env{scr, *host.Files, *host.InstallDir, 1};
    SaverLocations locations;
    SaverSettings record;
    LoadSaverSettings(env, locations, record);
    return record;
}

// The colours at the centre of a slide show of `record`, one per picture, in turn.
std::vector<Bgr> ShownInTurn(const SaverSettings& record, size_t count)
{
    // Runs the show unthreaded on the test clock, so preparation finishes inside
    // WaitForPreparation. The timers jump straight to each next due tick, so no real time passes.
    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    SlideShow show(SlideShowPlatform{host.Host(), timers, *null::NullBackEnd().Files, random}, record,
                   Rect{0, 0, kSide, kSide}, false);
    show.Show().Threaded = false;
    host.parent.control = &show.Show();
    std::vector<Bgr> colours;
    while (colours.size() < count) {
        // A new picture counts once the tick count has moved on and no picture is awaited. When no
        // timer is armed the show can go no further, and the colours gathered so far are returned;
        // the size check in ExpectColours then reports the shortfall.
        const uint64_t ticks = show.Ticks();
        while (show.Ticks() == ticks || show.WaitingForPicture()) {
            show.Show().WaitForPreparation();
            const std::optional<uint64_t> due = timers.NextDue();
            if (!due) return colours;
            timers.Advance(*due);
        }
        const Bitmap24& screen = show.Show().ScreenBitmap();
        colours.push_back(screen.Pixel(kSide / 2, kSide / 2));
    }
    return colours;
}

// A tolerance of 8 per channel allows for JPEG loss (b.jpg is saved at quality 95) and for
// scaling.
void ExpectColours(const std::vector<Bgr>& shown, const std::vector<Bgr>& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].R, expected[i].R, 8) << "picture " << i;
        EXPECT_NEAR(shown[i].G, expected[i].G, 8) << "picture " << i;
        EXPECT_NEAR(shown[i].B, expected[i].B, 8) << "picture " << i;
    }
}

class NewCommandTest : public ::testing::Test {
protected:
    // photos holds a red BMP, a green JPEG, a .jpg that does not decode and a text file.
    // more/a.bmp clashes by name with photos/a.bmp. The windows folder holds the saver files that
    // Make passes as --saver.
    NewCommandTest()
    {
        dir.MakeFolder("photos");
        dir.MakeFolder("more");
        dir.MakeFolder("windows");
        dir.MakeFolder("out");
        testkit::WriteBmp(dir.Path() + "photos/a.bmp", Solid(kRed));
        testkit::WriteJpeg(dir.Path() + "photos/b.jpg", Solid(kGreen), 95);  // a folder's JPEGs come first
        dir.Write("photos/broken.jpg", "\xff\xd8\xff\xe0 no picture here");
        dir.Write("photos/notes.txt", "not a picture");
        testkit::WriteBmp(dir.Path() + "more/a.bmp", Solid(kBlue));  // a name already taken
        dir.Write("song.mp3", "ID3 music");
        dir.Write("windows/ImageSaver.scr", "MZ the saver");
        dir.Write("windows/mpegdll.dll", "MZ the decoder");
    }

    // Every run writes into out and takes its saver files from windows. The status is returned,
    // and both streams are kept in output and errors for the assertions.
    int Make(const std::string& name, std::vector<std::string> options)
    {
        std::vector<std::string> args{name, "-o", dir.Path() + "out", "--saver", dir.Path() + "windows"};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        const int status = tool::NewCommand(args, out, err);
        output = out.str();
        errors = err.str();
        return status;
    }

    std::vector<std::string> Pictures() const
    {
        // gone.jpg is never created, so every run has one entry to leave out as missing.
        return {"--pictures", dir.Path() + "photos", dir.Path() + "more/a.bmp", dir.Path() + "gone.jpg"};
    }

    // The settings report of the saver at `scr`: its status, and `report` holds it.
    int Report(const std::string& scr)
    {
        std::ostringstream out;
        const int status = tool::SettingsCommand({scr, "--check"}, out);
        report = out.str();
        return status;
    }

    TempFolder dir;
    std::string output, errors, report;
};

TEST_F(NewCommandTest, TheFolderShowsItsPicturesInOrderWhereverItIsMoved)
{
    std::vector<std::string> options = Pictures();
    for (const char* option :
         {"--check", "--music", "song.mp3", "--author", "Ann", "--title", "Our holiday", "--interval", "7"})
        options.push_back(option == std::string("song.mp3") ? dir.Path() + option : option);
    ASSERT_EQ(Make("Holiday", options), 0) << errors;
    EXPECT_NE(output.find("left out  " + dir.Path() + "photos/broken.jpg: cannot be decoded"), std::string::npos)
        << output;
    EXPECT_NE(output.find("left out  " + dir.Path() + "gone.jpg: no such file or folder"), std::string::npos);
    const std::string made = dir.Path() + "out/Holiday/";
    // Only the finished folder remains in out, with no working folder left beside it.
    EXPECT_EQ(Names(dir.Path() + "out"), std::vector<std::string>{"Holiday"});  // nothing left beside it
    EXPECT_EQ(Names(made),
              (std::vector<std::string>{"Holiday.002", "Holiday.scr", "Music", "Pictures", "mpegdll.dll"}));
    EXPECT_EQ(dir.Read("out/Holiday/Holiday.scr"), "MZ the saver");
    // The copy of more/a.bmp becomes a (2).bmp, because photos/a.bmp already took a.bmp.
    EXPECT_EQ(Names(made + "Pictures"), (std::vector<std::string>{"a (2).bmp", "a.bmp", "b.jpg"}));

    // Every key of the table, the options' values, the entries relative and in the show's order.
    const IniFile settings(made + "Holiday.002");
    for (const SettingField& field : SettingFields())
        EXPECT_NE(settings.ReadString(field.Section, field.Key, "<none>"), "<none>") << field.Key;
    EXPECT_EQ(settings.ReadString("Set", "ScrName", ""), "Our holiday");
    EXPECT_EQ(settings.ReadString("Set", "Author", ""), "Ann");
    EXPECT_EQ(settings.ReadString("Set", "ImageInterval", ""), "7");
    EXPECT_EQ(settings.ReadString("Set", "RandomImage", ""), "0");
    // Entries are relative to the settings file, use backslashes and follow the show's order: the
    // folder's JPEG, then its BMP, then the separately named file.
    EXPECT_EQ(settings.ReadSectionKeys("Pictures"),
              (std::vector<std::string>{"Pictures\\b.jpg", "Pictures\\a.bmp", "Pictures\\a (2).bmp"}));
    EXPECT_EQ(settings.ReadSectionKeys("Music"), std::vector<std::string>{"Music\\song.mp3"});

    // Moved, with the originals gone: the saver finds everything beside its settings file.
    fs::create_directories(Utf8Path(dir.Path() + "elsewhere"));
    // Moving the whole folder and deleting the sources shows that the saver needs only what was
    // copied into the folder.
    fs::rename(Utf8Path(made), Utf8Path(dir.Path() + "elsewhere/Moved"));
    fs::remove_all(Utf8Path(dir.Path() + "photos"));
    fs::remove_all(Utf8Path(dir.Path() + "more"));
    const std::string scr = dir.Path() + "elsewhere/Moved/Holiday.scr";
    const SaverSettings record = LoadAsTheSaver(scr);
    ASSERT_EQ(record.PictureList.size(), 3u);
    // The first entry resolves under elsewhere, so entries are resolved against the moved scr
    // rather than the place where the folder was made.
    EXPECT_EQ(record.PictureList[0].rfind(dir.Path() + "elsewhere", 0), 0u) << record.PictureList[0];
    ASSERT_EQ(record.MusicList.size(), 1u);
    EXPECT_TRUE(null::NullBackEnd().Files->FileExists(record.MusicList[0])) << record.MusicList[0];
    // With RandomImage 0 the colours arrive in list order: b.jpg green, a.bmp red, a (2).bmp blue.
    ExpectColours(ShownInTurn(record, 3), {kGreen, kRed, kBlue});

    EXPECT_EQ(Report(scr), 0);
    EXPECT_NE(report.find("; 3 of 3 pictures decode"), std::string::npos) << report;
    // Each fate is looked for at the start of an indented report line; finding none means no
    // picture was reported missing, bad, off or skipped.
    for (const char* fate : {"\n  missing", "\n  bad", "\n  off", "\n  skipped"})
        EXPECT_EQ(report.find(fate), std::string::npos) << fate << " in\n" << report;
}

TEST_F(NewCommandTest, EncryptedPicturesAreNoPlainPicturesAndStillShow)
{
    ASSERT_EQ(Make("Secret", {"--encrypt", "--pictures", dir.Path() + "photos/b.jpg", dir.Path() + "photos/a.bmp"}), 0)
        << errors;
    const std::string plain = dir.Read("photos/b.jpg");
    std::string stored = dir.Read("out/Secret/Pictures/b.jpg");
    // The same size shows that encryption adds no header and no padding.
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_FALSE(tool::CheckPicture(dir.Path() + "out/Secret/Pictures/b.jpg", false, false).Usable);
    // Inverting every stored byte gives back the plain file, so each stored byte is the bitwise
    // complement of the original.
    for (char& c : stored) c = static_cast<char>(~c);
    EXPECT_EQ(stored, plain);

    const SaverSettings record = LoadAsTheSaver(dir.Path() + "out/Secret/Secret.scr");
    EXPECT_TRUE(record.ImageEncrypt);
    // The loaded record has ImageEncrypt set, and the show still produces the original colours in
    // list order.
    ExpectColours(ShownInTurn(record, 2), {kGreen, kRed});
    EXPECT_EQ(Report(dir.Path() + "out/Secret/Secret.scr"), 0);
    EXPECT_NE(report.find("; 2 of 2 pictures decode"), std::string::npos) << report;
}

TEST_F(NewCommandTest, AnExistingFolderIsReplacedOnlyWithForce)
{
    // A folder of the user's own, with a file in it, is already in the way.
    dir.MakeFolder("out/Holiday");
    dir.Write("out/Holiday/mine.txt", "keep me");
    // Without --force the run fails with status 1 and leaves the folder and its file untouched.
    EXPECT_EQ(Make("Holiday", Pictures()), 1);
    EXPECT_NE(errors.find("already exists; --force replaces it"), std::string::npos) << errors;
    EXPECT_EQ(dir.Read("out/Holiday/mine.txt"), "keep me");
    EXPECT_EQ(Names(dir.Path() + "out"), std::vector<std::string>{"Holiday"});

    std::vector<std::string> forced = Pictures();
    forced.push_back("--force");
    ASSERT_EQ(Make("Holiday", forced), 0) << errors;
    // With --force the old contents are removed rather than merged with the new folder.
    EXPECT_FALSE(fs::exists(Utf8Path(dir.Path() + "out/Holiday/mine.txt")));
    EXPECT_TRUE(fs::exists(Utf8Path(dir.Path() + "out/Holiday/Holiday.002")));
    EXPECT_EQ(Names(dir.Path() + "out"), std::vector<std::string>{"Holiday"});
}

TEST_F(NewCommandTest, NamesWindowsCannotTakeAreRefusedWithTheReason)
{
    // Each refused name must be given a reason naming the rule it breaks: a reserved character, a
    // control character, a device name (in any case, even with an extension), a trailing dot or
    // space, or 252 characters.
    const struct {
        std::string Name, Reason;
    } cases[] = {
        {"a<b", "the character '<'"},        {"a>b", "the character '>'"},
        {"a:b", "the character ':'"},        {"say \"hi\"", "the character '\"'"},
        {"a/b", "the character '/'"},        {"a\\b", "the character '\\'"},
        {"a|b", "the character '|'"},        {"why?", "the character '?'"},
        {"a*", "the character '*'"},         {"tab\there", "a control character (code 9)"},
        {"CON", "device name CON"},          {"prn", "device name PRN"},
        {"Aux.holiday", "device name AUX"},  {"nul", "device name NUL"},
        {"COM1", "device name COM1"},        {"com9", "device name COM9"},
        {"LPT1", "device name LPT1"},        {"lpt9", "device name LPT9"},
        {"Holiday.", "ends with a dot"},     {"Holiday ", "ends with a space"},
        {std::string(252, 'x'), "too long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Make(c.Name, Pictures()), 1) << c.Name;
        EXPECT_NE(errors.find(c.Reason), std::string::npos) << c.Name << ": " << errors;
        // A refused name leaves out empty, with no partial folder.
        EXPECT_TRUE(Names(dir.Path() + "out").empty()) << c.Name;
    }
    // Device names match only as a whole or before a dot, so COM10 and CONSOLE are accepted, as
    // are inner spaces, non-ASCII letters and an inner dot. Each name differs, so the runs do not
    // clash in out.
    for (const std::string name : {"COM10", "CONSOLE", "Holiday 2024", "Zoë's café", "夜景", "v1.2"})
        EXPECT_EQ(Make(name, Pictures()), 0) << name << ": " << errors;
}

// Copies made on Linux of names Windows cannot open get names it can, and the
// entries name the copies.
TEST_F(NewCommandTest, CopiesGetNamesWindowsCanOpen)
{
    dir.MakeFolder("odd");
    // These names are allowed on Linux but not on Windows, and A.BMP clashes with more/a.BMP when
    // case is ignored.
    for (const char* name : {"what?.bmp", "con.bmp", "a:b*c.bmp", "A.BMP"})
        testkit::WriteBmp(dir.Path() + "odd/" + name, Solid(kRed));
    testkit::WriteBmp(dir.Path() + "more/a.BMP", Solid(kRed));
    ASSERT_EQ(Make("Odd", {"--pictures", dir.Path() + "odd/what?.bmp", dir.Path() + "odd/con.bmp",
                           dir.Path() + "odd/a:b*c.bmp", dir.Path() + "odd/A.BMP", dir.Path() + "more/a.BMP"}),
              0)
        << errors;
    // Reserved characters become underscores and a device name gains a leading underscore. The
    // second a.bmp, compared without case, becomes a (2).BMP. The list is in byte order, as Names
    // sorts it: 'A' before '_' before 'a'.
    const std::vector<std::string> copies{"A.BMP", "_con.bmp", "a (2).BMP", "a_b_c.bmp", "what_.bmp"};
    EXPECT_EQ(Names(dir.Path() + "out/Odd/Pictures"), copies);
    // Every renamed copy is also listed as an entry the saver loads.
    EXPECT_EQ(LoadAsTheSaver(dir.Path() + "out/Odd/Odd.scr").PictureList.size(), copies.size());
}

TEST_F(NewCommandTest, LinkNamesTheOriginalsAndCopiesNothing)
{
    // --link together with --encrypt is refused, and the error names --encrypt.
    EXPECT_EQ(Make("Linked", {"--link", "--encrypt", "--pictures", dir.Path() + "photos"}), 1);
    EXPECT_NE(errors.find("--encrypt"), std::string::npos) << errors;
    ASSERT_EQ(Make("Linked", {"--link", "--pictures", dir.Path() + "photos"}), 0) << errors;
    // With --link no Pictures folder is made; only the settings file and the saver files are
    // written.
    EXPECT_EQ(Names(dir.Path() + "out/Linked"), (std::vector<std::string>{"Linked.002", "Linked.scr", "mpegdll.dll"}));
    // Linked entries are the originals' full paths, written with the host's separators. back() is
    // a.bmp because the folder's JPEG is listed before it and broken.jpg is left out.
    const std::string a = null::NullBackEnd().Files->Style() == PathStyle::Windows ? "photos\\a.bmp" : "photos/a.bmp";
    EXPECT_EQ(IniFile(dir.Path() + "out/Linked/Linked.002").ReadSectionKeys("Pictures").back(), dir.Path() + a);
}

}  // namespace
}  // namespace imagesaver
