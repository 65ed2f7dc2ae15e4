/*
 * Tests ReadSettings, ReadTransitionSet and WriteSettings, which move a SaverSettings record to
 * and from an IniFile using the field table from SettingFields(). ReadFrom writes text to a
 * temporary file and reads it into a default record. The write tests read the file back as raw
 * text to check key order, untouched sections and encoding, then reread it to check round trips.
 * The last test checks the table itself: write orders count from 1 with no gaps, and every default
 * text matches what a default record produces.
 */
#include "settings/settings_io.h"

#include <gtest/gtest.h>

#include "base/files/read_all.h"
#include "base/unicode.h"
#include "platform/null/null_back_end.h"
#include "settings/setting_table.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

SaverSettings ReadFrom(const std::string& text)
{
    TempFolder dir;
    SaverSettings record;
    ReadSettings(record, IniFile(dir.Write("s.002", text)));
    return record;
}

TEST(ReadSettings, MissingFileGivesTheDefaults)
{
    SaverSettings record;
    record.ImageInterval = 99;
    record.ScrName = "changed";
    // A missing file overwrites every field with its default, including the 99 and "changed" set
    // just above.
    ReadSettings(record, IniFile("/nonexistent/folder/none.002"));
    EXPECT_EQ(record.ImageInterval, 3);
    EXPECT_EQ(record.ScrName, "Screensaver Setting");
    EXPECT_TRUE(record.RandomImage);
    EXPECT_FALSE(record.StretchImage);
    EXPECT_EQ(record.FontName, "MS Sans Serif");
    EXPECT_EQ(record.FontColor, 16777215);
    EXPECT_EQ(record.BuildWebsite, "http://");
    EXPECT_EQ(record.Position, 0);
    EXPECT_EQ(record.X, 10);
    EXPECT_EQ(record.TransitionSet, TransitionSet::Standard());
    // The standard set holds 123 styles. Style 0 and style 120 are out of it, and style 127 is in.
    EXPECT_EQ(record.TransitionSet.Count(), 123);
    EXPECT_FALSE(record.TransitionSet.Contains(0));
    EXPECT_FALSE(record.TransitionSet.Contains(120));
    EXPECT_TRUE(record.TransitionSet.Contains(127));
}

TEST(ReadSettings, TakesValuesAsStoredAndDefaultsWhereUnusable)
{
    // Each value shows one reading rule. "0x10" and "$80000005" are read as hex. "fast" cannot be
    // read, so the default applies. "-1" is true. Quotes are stripped. An empty string stays
    // empty. Section and key names match in any case. Surrounding spaces are trimmed.
    SaverSettings r = ReadFrom(
        "[Set]\r\nImageInterval=0x10\r\nEffectSpeed=fast\r\nBackgroundColor=$80000005\r\nStetchImage=-1\r\n"
        "RandomImage=0\r\nScrName=\"Rome\"\r\nBuildWebsite=\r\nFlashSize=-7\r\nAuthor=Ann\r\n"
        "[caption]\r\nposition=4\r\nX=-20\r\nAddtionalText= Hello \r\n");
    EXPECT_EQ(r.ImageInterval, 16);
    EXPECT_EQ(r.EffectSpeed, 3);
    EXPECT_EQ(r.BackgroundColor, static_cast<int32_t>(0x80000005u));
    EXPECT_TRUE(r.StretchImage);
    EXPECT_FALSE(r.RandomImage);
    EXPECT_EQ(r.ScrName, "Rome");
    EXPECT_EQ(r.BuildWebsite, "");
    EXPECT_EQ(r.FlashSize, -7);
    EXPECT_EQ(r.Author, "Ann");
    EXPECT_EQ(r.Position, 4);
    EXPECT_EQ(r.X, -20);
    EXPECT_EQ(r.AdditionalText, "Hello");
}

TEST(ReadSettings, CaptionPositionOutsideOneToFiveMeansNone)
{
    // Out-of-range numbers and an unreadable value all give 0, meaning no caption.
    for (const char* stored : {"7", "-1", "0", "256", "x"})
        EXPECT_EQ(ReadFrom(std::string("[Caption]\nPosition=") + stored + "\n").Position, 0) << stored;
    EXPECT_EQ(ReadFrom("[Caption]\nPosition=5\n").Position, 5);
}

TEST(ReadTransitionSet, KeysSwitchStylesOff)
{
    struct Case {
        const char* entries;
        std::vector<int> removed;
    } cases[] = {
        {"3=0", {1}},     {"4=0\n5=0", {1}},  {"2=0", {}},  // style 0 is never in the set
        {"381=0", {127}}, {"384=0", {}},                    // style 128 does not exist
        {"360=1", {}},                                      // true never adds a style
        {"361=0", {}},                                      // style 120 is out already
        {"abc=0", {}},    {"12=", {4}},                     // an empty value reads as false
        {"12=yes", {4}},                                    // so does any other word
        {"$c=0", {4}},    {"0x0C=0", {4}},    {"-3=0", {}},
        {"-1=0", {}},     {"30=1\n30=0", {}},  // reading "30" by name finds its first line
    };
    for (const Case& c : cases) {
        TempFolder dir;
        TransitionSet set =
            ReadTransitionSet(IniFile(dir.Write("s.002", std::string("[Transitions]\n") + c.entries)).Snapshot());
        TransitionSet expected = TransitionSet::Standard();
        for (int style : c.removed) expected.Remove(style);
        EXPECT_EQ(set, expected) << c.entries;
    }
}

TEST(ReadTransitionSet, EverySwitchedOffLeavesItEmpty)
{
    std::string text = "[Transitions]\n";
    // Keys 0 to 383 cover all three keys of every style 0 to 127, so every style goes.
    for (int k = 0; k < 384; ++k) text += std::to_string(k) + "=0\n";
    TempFolder dir;
    EXPECT_TRUE(ReadTransitionSet(IniFile(dir.Write("s.002", text)).Snapshot()).Empty());
}

TEST(WriteSettings, AddsEveryWrittenKeyInOrderAndKeepsTheRest)
{
    TempFolder dir;
    const std::string original =
        "[Set]\r\nAuthor=Ann\r\nImageInterval=9\r\nWebRandom=0\r\n[Transitions]\r\n3=0\r\n[Pictures]\r\na.jpg=1\r\n";
    IniFile file(dir.Write("s.002", original));
    SaverSettings record;
    // The record is read first, so WriteSettings starts from the file's own values.
    ReadSettings(record, file);
    record.Author = "Someone else";
    record.ImageInterval = 12;
    WriteSettings(record, file, *null::NullBackEnd().Store);

    const std::string text = dir.Read("s.002");
    // Existing keys are rewritten in place: ImageInterval takes 12. New keys of "Set" follow after
    // WebRandom. Author keeps "Ann" despite the change to the record.
    EXPECT_NE(text.find("Author=Ann\r\nImageInterval=12\r\nWebRandom=0\r\nStetchImage=0\r\nRandomImage=1\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("[Transitions]\r\n3=0\r\n[Pictures]\r\na.jpg=1\r\n"), std::string::npos);
    // Fields outside FieldsInWriteOrder(), such as Website and ScrEmail, are not added to a file
    // that lacks them.
    EXPECT_EQ(text.find("\nWebsite="), std::string::npos);
    EXPECT_EQ(text.find("\nScrEmail="), std::string::npos);

    // New keys of "Set" come in write order; "Caption" is appended as a new section.
    size_t last = 0;
    for (const SettingField* field : FieldsInWriteOrder()) {
        std::string line = "\n";
        line.append(field->Key).append("=");
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << field->Key;
        // ImageInterval and WebRandom keep the places they already had, so only the appended "Set"
        // keys must rise in write order.
        if (field->Key != "ImageInterval" && field->Key != "WebRandom" && field->Section == "Set") {
            EXPECT_GT(at, last) << field->Key;
            last = at;
        }
    }
    SaverSettings again;
    ReadSettings(again, file);
    // Every written field reads back to the text the record wrote. Fields outside the write order
    // are not compared.
    for (const SettingField& field : SettingFields()) {
        if (field.WriteOrder > 0) {
            EXPECT_EQ(SettingText(again, field), SettingText(record, field)) << field.Key;
        }
    }
    EXPECT_EQ(again.Author, "Ann");
}

// The file a default record writes into an empty file, pinned byte for byte
// by a fixture written from the documented table of keys, sections, defaults
// and write order (not from the code's own table).
TEST(WriteSettings, DefaultRecordWritesTheDocumentedFile)
{
    // IMAGESAVER_SETTINGS_FIXTURES is the fixture folder's path, built in at compile time.
    const std::optional<std::vector<uint8_t>> fixture =
        ReadAll(std::string(IMAGESAVER_SETTINGS_FIXTURES) + "default_written.002");
    ASSERT_TRUE(fixture);
    TempFolder dir;
    IniFile file(dir.Write("s.002", ""));
    WriteSettings(SaverSettings(), file, *null::NullBackEnd().Store);
    EXPECT_EQ(dir.Read("s.002"), std::string(fixture->begin(), fixture->end()));

    // Each key in its own section, whatever else the file holds.
    for (const SettingField& field : SettingFields()) {
        if (field.WriteOrder == 0) continue;
        EXPECT_EQ(file.ReadString(field.Section, field.Key, "<absent>"), field.Default) << field.Key;
        const std::string other = field.Section == "Set" ? "Caption" : "Set";
        // Each key is checked as absent from the other section, so a write into the wrong section
        // would fail here.
        EXPECT_EQ(file.ReadString(other, field.Key, "<absent>"), "<absent>") << field.Key;
    }
}

TEST(WriteSettings, ReportsTheFileItCannotWrite)
{
    TempFolder dir;
    std::string blocked = dir.MakeFolder("s.002");
    // MakeFolder's path ends in a separator. Removing it leaves an IniFile naming a folder, which
    // cannot be written as a file.
    blocked.pop_back();
    try {
        WriteSettings(SaverSettings(), IniFile(blocked), *null::NullBackEnd().Store);
        FAIL() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + blocked);
    }
}

// The dialog's picture list becomes the whole [Pictures] section in the same
// write as the fields; every other section stays byte for byte, and so does
// the file's 8-bit encoding.
TEST(WriteSettings, PicturesAreWrittenAsTheWholeSection)
{
    TempFolder dir;
    const std::string others = "[Web]\r\nhttp://w.example/=1\r\n[Music]\r\nm.mp3=0\r\n";
    IniFile file(dir.Write("s.002", "[Set]\r\nScrName=Zo\xEB\r\n[Pictures]\r\nC:\\old.jpg=1\r\n;note\r\n" + others),
                 &Windows1252());
    SaverSettings record;
    ReadSettings(record, file);
    record.IncludeSubfolders = true;
    // "a=b" must be written as "a**b". The old entry and the ";note" line vanish because the whole
    // section is replaced.
    const std::vector<MediaEntry> pictures = {{"C:\\Photos\\", true}, {"C:\\a=b.jpg", false}, {"D:\\x.png", true}};
    WriteSettings(record, file, *null::NullBackEnd().Store, &pictures);
    const std::string text = dir.Read("s.002");
    EXPECT_NE(text.find("[Set]\r\nScrName=Zo\xEB\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Pictures]\r\nC:\\Photos\\=1\r\nC:\\a**b.jpg=0\r\nD:\\x.png=1\r\n" + others),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadMediaEntries(file.Snapshot(), "Pictures"), pictures);
    EXPECT_TRUE(file.ReadBool("Set", "IncludeSubfolders", false));

    // An empty list leaves the header alone.
    const std::vector<MediaEntry> none;
    // An empty list clears the section's entries but keeps its header, and the sections after it
    // stay intact.
    WriteSettings(record, file, *null::NullBackEnd().Store, &none);
    EXPECT_NE(dir.Read("s.002").find("[Pictures]\r\n" + others), std::string::npos);
}

TEST(WriteSettings, APictureNoKeyCanNameLeavesTheFileAsItWas)
{
    TempFolder dir;
    const std::string original = "[Pictures]\r\na.jpg=1\r\n";
    IniFile file(dir.Write("s.002", original));
    // A leading space cannot be written as a key. The whole write fails, so even the valid "b.jpg"
    // is not saved and the file keeps its bytes.
    const std::vector<MediaEntry> pictures = {{"/pics/b.jpg", true}, {" /pics/lead.jpg", true}};
    try {
        WriteSettings(SaverSettings(), file, *null::NullBackEnd().Store, &pictures);
        FAIL() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("\" /pics/lead.jpg\" cannot be written"), std::string::npos) << e.what();
    }
    EXPECT_EQ(dir.Read("s.002"), original);
}

TEST(SettingTable, WriteOrderCountsFromOneWithoutGaps)
{
    std::vector<const SettingField*> written = FieldsInWriteOrder();
    // The table must hold at least 78 written fields. Each one's WriteOrder must equal its
    // position plus 1.
    ASSERT_GE(written.size(), 78u);
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i]->WriteOrder, static_cast<int>(i + 1));
    SaverSettings record;
    // SettingText of a default record must equal every field's Default text, including fields
    // outside the write order.
    for (const SettingField& field : SettingFields()) EXPECT_EQ(SettingText(record, field), field.Default) << field.Key;
}

}  // namespace
}  // namespace imagesaver
