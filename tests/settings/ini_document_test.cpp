#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace imagesaver {
namespace {

TEST(IniDocument, ReadsValuesByTheProfileRules)
{
    const IniDocument doc(
        "top=before any section\r\n"
        "[Set]\r\n"
        "  ImageInterval  =  7  \r\n"
        "quoted=\"  spaced  \"\r\n"
        "single='x'\r\n"
        "unbalanced=\"abc\r\n"
        "both=\"'\r\n"
        "empty=\r\n"
        "noequals\r\n"
        "a=b=c\r\n"
        "dup=first\r\n"
        "DUP=second\r\n"
        ";comment=hidden\r\n"
        "\r\n"
        "[ Caption ]\r\n"
        "x=1\r\n"
        "[set]\r\n"
        "late=ignored, the first section counts\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Set", "ImageInterval", "7"},
        {"SET", "imageinterval", "7"},
        {"Set", "quoted", "  spaced  "},
        {"Set", "single", "x"},
        {"Set", "unbalanced", "\"abc"},
        {"Set", "both", "\"'"},
        {"Set", "empty", ""},
        {"Set", "noequals", std::nullopt},
        {"Set", "a", "b=c"},
        {"Set", "dup", "first"},
        {"Set", "missing", std::nullopt},
        {"Set", "late", std::nullopt},
        {"Set", "top", std::nullopt},
        {"", "top", "before any section"},
        {"Caption", "x", "1"},
        {" Caption ", "x", std::nullopt},
        {"Nope", "x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(doc.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniDocument, ListsKeysInFileOrderWithTheValueAReadGives)
{
    const IniDocument doc(
        "[Pictures]\nb.jpg=1\n;note=x\n\nA.jpg\nB.JPG=0\nc.jpg=\"0\"\n[Caption\nd.jpg=\na.jpg=1\n[Music]\nm=1\n");
    std::vector<IniEntry> entries = doc.Entries("pictures");
    ASSERT_EQ(entries.size(), 5u);  // "A.jpg" without "=" is not listed
    EXPECT_EQ(entries[0].Key, "b.jpg");
    EXPECT_EQ(entries[0].Value, "1");
    EXPECT_EQ(entries[1].Key, "B.JPG");
    EXPECT_EQ(entries[1].Value, "1");  // reading "B.JPG" by name finds the first "b.jpg"
    EXPECT_EQ(entries[2].Value, "0");
    EXPECT_EQ(entries[3].Key, "d.jpg");  // "[Caption" without "]" opens no section
    EXPECT_EQ(entries[3].Value, "");
    EXPECT_EQ(entries[4].Key, "a.jpg");
    EXPECT_EQ(entries[4].Value, std::nullopt);  // reading "a.jpg" finds "A.jpg", which has no value
    EXPECT_TRUE(doc.Entries("Web").empty());
}

TEST(IniDocument, ReadsAnyLineEndingAByteOrderMarkAndBlanks)
{
    const IniDocument doc("\xEF\xBB\xBF[Set]\n\tKey\t=\tvalue\t\x1a\rB=2\r\nC=3");
    EXPECT_EQ(doc.Value("Set", "Key"), "value");
    EXPECT_EQ(doc.Value("Set", "B"), "2");
    EXPECT_EQ(doc.Value("Set", "C"), "3");
}

TEST(IniDocument, SurvivesBeingMoved)
{
    IniDocument moved(std::string("[S]\nA=1\n"));  // short enough to live inside the string object
    IniDocument doc(std::move(moved));
    EXPECT_EQ(doc.Value("S", "A"), "1");
    ASSERT_EQ(doc.Entries("S").size(), 1u);
    EXPECT_EQ(doc.Entries("S")[0].Key, "A");
}

TEST(IniDocument, EditsKeepEveryOtherByte)
{
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        // replace in place, keeping the file's spelling of the key
        {"; saver\r\n[Set]\r\n  imageinterval = 3 ; old\r\nNext=1\r\n", "Set", "ImageInterval", "5",
         "; saver\r\n[Set]\r\nimageinterval=5\r\nNext=1\r\n"},
        // append to the end of the section, before its trailing blank lines
        {"[Set]\r\nA=1\r\n\r\n[Caption]\r\nX=1\r\n", "set", "B", "2",
         "[Set]\r\nA=1\r\nB=2\r\n\r\n[Caption]\r\nX=1\r\n"},
        {"[Set]\nA=1\n", "Set", "B", "2", "[Set]\nA=1\nB=2\n"},
        {"[Set]", "Set", "B", "2", "[Set]\r\nB=2"},
        // a missing section goes at the end, with the file's line ending
        {"[Set]\nA=1", "Caption", "X", "10", "[Set]\nA=1\n[Caption]\nX=10\n"},
        {"", "Set", "A", "1", "[Set]\r\nA=1\r\n"},
        // a key without "=" gets its value
        {"[Set]\r\nflag\r\n", "Set", "flag", "1", "[Set]\r\nflag=1\r\n"},
        // lone CR line endings are kept
        {"[Set]\rA=1\r", "Set", "B", "2", "[Set]\rA=1\rB=2\r"},
        // the unnamed section above every header
        {"[Set]\r\n", "", "A", "1", "A=1\r\n[Set]\r\n"},
        // an empty value is written as such
        {"[Set]\r\nA=1\r\n", "Set", "A", "", "[Set]\r\nA=\r\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc(c.before);
        doc.Set(c.section, c.key, c.value);
        EXPECT_EQ(doc.Text(), c.after) << c.before;
        EXPECT_EQ(doc.Value(c.section, c.key), c.value);
    }
}

TEST(IniDocument, WritesASectionWholeAndKeepsTheRest)
{
    const std::vector<IniKeyValue> two = {{"x.jpg", "1"}, {"D:\\y\\", "0"}};
    struct Case {
        const char* before;
        std::vector<IniKeyValue> entries;
        const char* after;
    } cases[] = {
        // entries, comments and keys without "=" give way; the header's
        // spelling, the blank line after the section and the other sections stay
        {"[Set]\r\nA=1\r\n[pictures]\r\nold.jpg=1\r\n;note\r\nflag\r\nb.jpg=0\r\n\r\n[Web]\r\nw=1\r\n", two,
         "[Set]\r\nA=1\r\n[pictures]\r\nx.jpg=1\r\nD:\\y\\=0\r\n\r\n[Web]\r\nw=1\r\n"},
        {"[Pictures]\r\nold.jpg=1\r\n[Web]\r\nw=1\r\n", {}, "[Pictures]\r\n[Web]\r\nw=1\r\n"},
        // the same entries give the same bytes
        {"[Pictures]\r\nx.jpg=1\r\nD:\\y\\=0\r\n", two, "[Pictures]\r\nx.jpg=1\r\nD:\\y\\=0\r\n"},
        // the file's own line ending; a section at the end without one
        {"[Set]\nA=1\n[Pictures]\nold=1", two, "[Set]\nA=1\n[Pictures]\nx.jpg=1\nD:\\y\\=0"},
        {"[Pictures]", two, "[Pictures]\r\nx.jpg=1\r\nD:\\y\\=0"},
        // a missing section is appended; with no entries nothing is
        {"[Set]\nA=1", two, "[Set]\nA=1\n[Pictures]\nx.jpg=1\nD:\\y\\=0\n"},
        {"[Set]\r\nA=1\r\n", {}, "[Set]\r\nA=1\r\n"},
        // a later section of the same name is never read, and stays
        {"[Pictures]\r\na=1\r\n[Pictures]\r\nb=1\r\n", {{"c", "1"}}, "[Pictures]\r\nc=1\r\n[Pictures]\r\nb=1\r\n"},
        // values that need quotes get them
        {"[Pictures]\r\n", {{"k", " spaced "}}, "[Pictures]\r\nk=\" spaced \"\r\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc(c.before);
        const IniSectionChange section{"Pictures", c.entries};
        doc.SetAll({}, std::span(&section, 1));
        EXPECT_EQ(doc.Text(), c.after) << c.before;
        std::vector<IniEntry> read = doc.Entries("Pictures");
        ASSERT_EQ(read.size(), c.entries.size()) << c.before;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].Key, c.entries[i].Key);
            EXPECT_EQ(read[i].Value, c.entries[i].Value);
        }
    }

    // The unnamed section above every header, written whole.
    for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
             {"top=1\r\nold=2\r\n[Set]\r\n", "a=1\r\n[Set]\r\n"}, {"[Set]\r\n", "a=1\r\n[Set]\r\n"}}) {
        IniDocument doc(before);
        const IniKeyValue a{"a", "1"};
        const IniSectionChange section{"", std::span(&a, 1)};
        doc.SetAll({}, std::span(&section, 1));
        EXPECT_EQ(doc.Text(), after) << before;
    }
}

TEST(IniDocument, ChangesAndWholeSectionsGoInOnePass)
{
    IniDocument doc("[Set]\r\nA=1\r\n[Pictures]\r\na.jpg=1\r\n[Caption]\r\nX=1\r\n");
    const IniKeyValue entries[] = {{"b.jpg", "1"}, {"c.jpg", "0"}};
    const IniSectionChange section{"PICTURES", entries};
    // A change to a key of the section written whole is made among its entries.
    const IniChange changes[] = {{"Set", "A", "2"},
                                 {"Pictures", "C.JPG", "1"},
                                 {"Pictures", "d.jpg", "1"},
                                 {"Caption", "Y", "5"},
                                 {"New", "N", "1"}};
    doc.SetAll(changes, std::span(&section, 1));
    EXPECT_EQ(
        doc.Text(),
        "[Set]\r\nA=2\r\n[Pictures]\r\nb.jpg=1\r\nc.jpg=1\r\nd.jpg=1\r\n[Caption]\r\nX=1\r\nY=5\r\n[New]\r\nN=1\r\n");
}

TEST(IniDocument, KeysThatReadBackAsThemselves)
{
    for (const char* good : {"C:\\Photos\\", "a", "/home/ann/x.jpg", "a]b", "[no close", "x;y", "C:\\a b.jpg"})
        EXPECT_TRUE(IniDocument::IsStorableKey(good)) << good;
    for (const char* bad : {"", " a", "a ", "\ta", "a=b", "a\nb", "a\rb", ";a", "[a]", "[a]b"})
        EXPECT_FALSE(IniDocument::IsStorableKey(bad)) << bad;
}

}  // namespace
}  // namespace imagesaver
