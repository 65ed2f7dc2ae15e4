// Writing the settings file when something goes wrong at any step: the file
// is then left byte for byte as it was, and the caller hears of it.
#include <gtest/gtest.h>

#include "platform/null/null_back_end.h"
#include "settings/settings_io.h"
#include "testkit/faulty_file_store.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FaultyFileStore;
using testing::StoreFault;
using testing::StoreStep;
using testing::TempFolder;

// A settings file of about 1.7 MB, so the new text takes two 1 MB writes.
std::string LargeSettingsText()
{
    // The picture lines below start right after this header, which is 24 characters up to and
    // including the line break after ImageInterval=9.
    std::string text = "[Set]\r\nImageInterval=9\r\n[Pictures]\r\n";
    // Numbers 100000 to 139999 give 40000 distinct keys that are all six digits long, so every
    // line is the same 39 bytes.
    for (int i = 0; i < 40000; ++i) text += "C:\\Photos\\Holiday\\picture" + std::to_string(100000 + i) + ".jpg=1\r\n";
    return text;
}

// Only the interval and the caption change, so every [Pictures] entry must come through the
// rewrite as it was.
SaverSettings EditedRecord()
{
    SaverSettings record;
    record.ImageInterval = 12;
    record.AdditionalText = "Summer ";
    return record;
}

TEST(SettingsWriteFaults, EachFailingStepLeavesTheFileAsItWas)
{
    const std::string original = LargeSettingsText();
    // Each case makes the store fail at one step; its name is added to every assertion so a
    // failing case can be told apart.
    struct Case {
        const char* name;
        StoreFault fault;
    } cases[] = {
        {"file that may be written but not read", {StoreStep::Read, 1, ReadStatus::Failed}},
        {"file above the size limit", {StoreStep::Read, 1, ReadStatus::TooLarge}},
        {"a pipe in the file's place", {StoreStep::Read, 1, ReadStatus::NotRegularFile}},
        {"folder where nothing may be created", {StoreStep::Create}},
        {"disk full 4096 bytes in", {StoreStep::Write, 1, ReadStatus::Failed, 4096}},
        {"disk full at the last write", {StoreStep::Write, 2, ReadStatus::Failed, 100}},
        {"flush fails", {StoreStep::Flush}},
        {"close fails", {StoreStep::Close}},
        {"the old file cannot be replaced", {StoreStep::MoveOver}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file left over from one case cannot hide or cause a
        // failure in the next.
        TempFolder dir;
        const IniFile file(dir.Write("s.002", original));
        const FaultyFileStore store(*null::NullBackEnd().Store, c.fault);
        try {
            // Returning at all counts as a failure, because every case here must end in
            // SettingsWriteError.
            WriteSettings(EditedRecord(), file, store);
            ADD_FAILURE() << c.name << ": reported as written";
        } catch (const SettingsWriteError& e) {
            // Here the message ends at the path; the refused writes in the third test add ": " and
            // a reason.
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + file.Path()) << c.name;
        }
        EXPECT_TRUE(dir.Read("s.002") == original) << c.name;
        // The new text first goes to ReplacementPath; after any fault that second file must be
        // gone as well.
        EXPECT_FALSE(null::NullBackEnd().Files->FileExists(ReplacementPath(file.Path())))
            << c.name << ": new file left behind";
    }
}

TEST(SettingsWriteFaults, WithoutAFaultTheWholeNewFileReadsBack)
{
    TempFolder dir;
    const std::string original = LargeSettingsText();
    const IniFile file(dir.Write("s.002", original));
    // A fault on the 99th write never fires, because this text needs only two writes. The write
    // therefore goes through the wrapping store with nothing failing.
    const FaultyFileStore store(*null::NullBackEnd().Store, {StoreStep::Write, 99});
    WriteSettings(EditedRecord(), file, store);

    const std::string written = dir.Read("s.002");
    // These 25 characters are exactly the new header, with 12 replacing 9 on the same line.
    EXPECT_EQ(written.substr(0, 25), "[Set]\r\nImageInterval=12\r\n");
    // From offset 25 the original holds every picture line, so finding it as one run shows that no
    // entry was dropped or reordered.
    EXPECT_NE(written.find(original.substr(25)), std::string::npos);  // the pictures, untouched
    SaverSettings again;
    ReadSettings(again, file);
    EXPECT_EQ(again.ImageInterval, 12);
    EXPECT_EQ(again.AdditionalText, "Summer ");
    // All 40000 keys read back from the rewritten file.
    EXPECT_EQ(file.ReadSectionKeys("Pictures").size(), 40000u);
    EXPECT_FALSE(null::NullBackEnd().Files->FileExists(ReplacementPath(file.Path())));
}

// What the file would not read back as written is refused before anything is
// written, with the reason in the message.
TEST(SettingsWriteFaults, RefusedWritesSayWhyAndLeaveTheFile)
{
    struct Case {
        const char* name;
        std::string text;
        std::string caption;
        std::string reason;
    } cases[] = {
        {"3003-character caption", "[Set]\r\nA=1\r\n", std::string(3003, 'x'),
         "the value of Caption/AddtionalText is longer than 2047 characters"},
        {"caption with a line break", "[Set]\r\nA=1\r\n", "one\r\n[Set]\r\nNoUserSetting=1",
         "the value of Caption/AddtionalText holds a line break"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // The file starts with the case's text, which must still be there after the refusal.
        const IniFile file(dir.Write("s.002", c.text));
        SaverSettings record;
        record.AdditionalText = c.caption;
        try {
            WriteSettings(record, file, *null::NullBackEnd().Store);
            ADD_FAILURE() << c.name << ": reported as written";
        } catch (const SettingsWriteError& e) {
            // The reason follows the path after ": ", so the caller learns which value was
            // refused.
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + file.Path() + ": " + c.reason) << c.name;
        }
        EXPECT_TRUE(dir.Read("s.002") == c.text) << c.name;
    }
    SaverSettings record;
    record.AdditionalText = std::string(2047, 'x');  // the longest value that reads back whole
    TempFolder dir;
    // Starting from an empty file, the write must create the Caption section itself.
    const IniFile file(dir.Write("s.002", ""));
    WriteSettings(record, file, *null::NullBackEnd().Store);
    EXPECT_EQ(file.ReadString("Caption", "AddtionalText", ""), record.AdditionalText);
}

TEST(SettingsWriteFaults, ValuesReadBackAsTheyWereWritten)
{
    // Values with leading or trailing spaces or with quotes could be trimmed or unquoted on the
    // way back; the empty string is included too.
    for (const std::string caption : {"trailing ", "  leading", "\"quoted\"", "'single'", "\"open", "plain", ""}) {
        TempFolder dir;
        const IniFile file(dir.Write("s.002", ""));
        SaverSettings record;
        record.AdditionalText = caption;
        WriteSettings(record, file, *null::NullBackEnd().Store);
        SaverSettings again;
        ReadSettings(again, file);
        EXPECT_EQ(again.AdditionalText, caption);
    }
}

}  // namespace
}  // namespace imagesaver
