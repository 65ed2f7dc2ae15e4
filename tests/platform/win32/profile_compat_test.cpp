// Our INI reader and writer against the system's private-profile functions:
// the same files, the same reads and writes, the same answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/null/null_back_end.h"
#include "settings/ini_file.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

// A default no real value in these files uses, so a missing key reads differently from an empty
// value.
constexpr const char* kDefault = "<default>";

// The answer counts characters without the terminator. The system copies at most 2047 characters
// into the 2048-byte buffer, so the long-value case's 3000 characters come back cut short, and
// ours is compared against that.
std::string SystemRead(const std::string& path, const char* section, const char* key)
{
    std::string buffer(2048, '\0');
    DWORD n = GetPrivateProfileStringA(section, key, kDefault, buffer.data(), 2048, path.c_str());
    buffer.resize(n);
    return buffer;
}

// The system's key lists end within 16384 bytes.
constexpr DWORD kSystemKeyListBytes = 16384;

// A null key asks for every key name in the section. Each name ends in a null, and the walk steps
// over one name and its null at a time until the answer's length.
std::vector<std::string> SystemKeys(const std::string& path, const char* section)
{
    std::string buffer(kSystemKeyListBytes, '\0');
    DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), kSystemKeyListBytes, path.c_str());
    std::vector<std::string> keys;
    for (size_t pos = 0; pos < n;) {
        std::string key(buffer.c_str() + pos);
        pos += key.size() + 1;
        keys.push_back(key);
    }
    return keys;
}

// Every key of the named sections with its value, as one reader sees them.
template <typename Keys, typename Read>
std::string Dump(const std::vector<std::string>& sections, Keys keys, Read read)
{
    std::ostringstream out;
    for (const std::string& section : sections) {
        out << '[' << section << "]\n";
        for (const std::string& key : keys(section)) out << key << '=' << read(section, key) << '\n';
    }
    return out.str();
}

std::string SystemDump(const std::string& path, const std::vector<std::string>& sections)
{
    return Dump(
        sections, [&](const std::string& s) { return SystemKeys(path, s.c_str()); },
        [&](const std::string& s, const std::string& k) { return SystemRead(path, s.c_str(), k.c_str()); });
}

// Our reader, asked the same sections, keys and default as the system's.
std::string OurDump(const std::string& path, const std::vector<std::string>& sections)
{
    IniFile file(path);
    return Dump(
        sections, [&](const std::string& s) { return file.ReadSectionKeys(s); },
        [&](const std::string& s, const std::string& k) { return file.ReadString(s, k, kDefault); });
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> sections;                       // sections whose keys and values are compared
    std::vector<std::pair<std::string, std::string>> reads;  // extra section/key reads
};

// The texts mix CRLF, LF-only and CR-only endings. They probe letter case, blanks, quotes,
// duplicates, comments, odd section lines, keys before any section, and values longer than the
// system's buffer.
std::vector<ReadCase> ReadCases()
{
    return {
        {"letter case",
         "[Set]\r\nImageInterval=5\r\n[caption]\r\nX=1\r\n",
         {"Set", "SET", "Caption"},
         {{"set", "IMAGEINTERVAL"}, {"CAPTION", "x"}}},
        {"blanks and quotes",
         "[Set]\r\n  a  =  b  \r\nq=\"  quoted  \"\r\ns='single'\r\nu=\"open\r\nm=\"'\r\nqq=\"\"\r\nin=a\"b\"c\r\n",
         {"Set"},
         {}},
        {"lf file", "[Set]\nA=1\nB=2\n", {"Set"}, {}},
        {"cr only", "[Set]\rA=1\rB=2\r", {"Set"}, {{"Set", "A"}}},
        {"no equals", "[Set]\r\nflag\r\nA=1\r\n", {"Set"}, {{"Set", "flag"}}},
        {"duplicates", "[Set]\r\nA=1\r\na=2\r\n[set]\r\nB=3\r\n", {"Set"}, {{"Set", "B"}}},
        {"comments", "; top\r\n[Set]\r\n;c=1\r\nA=1\r\n# hash=2\r\n", {"Set"}, {{"Set", ";c"}}},
        {"empty values", "[Set]\r\nA=\r\nB= \r\n", {"Set"}, {}},
        {"section names",
         "[ Set ]\r\nA=1\r\n[Caption\r\nB=2\r\n[X]]\r\nC=3\r\n  [Y]  \r\nD=4\r\n",
         {"Set", " Set ", "Caption", "X", "X]", "Y"},
         {}},
        {"key before any section", "A=1\r\n[Set]\r\nB=2\r\n", {"Set", ""}, {{"", "A"}}},
        {"equals in value", "[Set]\r\nA=b=c\r\n=nokey\r\n", {"Set"}, {}},
        {"long value",
         "[Set]\r\nL=" + std::string(3000, 'x') + "\r\nM=\"" + std::string(2100, 'y') + "\"\r\n",
         {"Set"},
         {}},
        {"missing", "[Set]\r\nA=1\r\n", {"Nope"}, {{"Set", "Nope"}, {"Nope", "A"}}},
    };
}

TEST(ProfileCompat, ReadsMatchTheSystem)
{
    TempFolder dir;
    int n = 0;
    for (const ReadCase& c : ReadCases()) {
        // Each case gets its own numbered file.
        const std::string path = dir.Write("read" + std::to_string(n++) + ".ini", c.text);
        EXPECT_EQ(OurDump(path, c.sections), SystemDump(path, c.sections)) << c.name;
        // The extra reads cover names the key list cannot show, such as other letter case, the
        // missing key and the ";c" comment line.
        for (const auto& [section, key] : c.reads)
            EXPECT_EQ(IniFile(path).ReadString(section, key, kDefault), SystemRead(path, section.c_str(), key.c_str()))
                << c.name << ": " << section << "/" << key;
    }
}

TEST(ProfileCompat, KeyListHoldsEveryNameWhereTheSystemStopsAt16384Bytes)
{
    std::string text = "[Pictures]\r\n";
    // 2000 keys of 9 characters each, from pic100000 to pic101999. With their nulls they take
    // 20000 bytes, more than the system's 16384.
    for (int i = 0; i < 2000; ++i) text += "pic" + std::to_string(100000 + i) + "=1\r\n";
    TempFolder dir;
    const std::string path = dir.Write("keys.ini", text);
    std::vector<std::string> system = SystemKeys(path, "Pictures");
    std::vector<std::string> ours = IniFile(path).ReadSectionKeys("Pictures");
    // The system cuts its list short, its last name too; ours lists every key.
    ASSERT_FALSE(system.empty());
    // A last name shorter than 9 characters is the piece the system cut mid-name and is dropped.
    // What remains must be the first names of our full list in order.
    if (system.back().size() < 9) system.pop_back();
    ASSERT_EQ(ours.size(), 2000u);
    ASSERT_LT(system.size(), ours.size());
    EXPECT_TRUE(std::equal(system.begin(), system.end(), ours.begin()));
    EXPECT_EQ(ours.back(), "pic101999");
}

struct WriteCase {
    const char* name;
    std::string text;  // nullptr-like "<none>" for a missing file
    std::string section, key, value;
    std::vector<std::string> sections;
};

TEST(ProfileCompat, WritesReadBackTheSame)
{
    const std::vector<WriteCase> cases = {
        {"replace in place", "[Set]\r\nA=1\r\nB=2\r\n", "Set", "A", "9", {"Set"}},
        {"replace other case", "[set]\r\nimageinterval=1\r\n", "SET", "ImageInterval", "7", {"Set"}},
        {"append to section", "[Set]\r\nA=1\r\n\r\n[Caption]\r\nX=1\r\n", "Set", "B", "2", {"Set", "Caption"}},
        {"append section", "[Set]\r\nA=1\r\n", "Caption", "X", "10", {"Set", "Caption"}},
        {"no final newline", "[Set]\r\nA=1", "Caption", "X", "10", {"Set", "Caption"}},
        {"lf file", "[Set]\nA=1\n", "Set", "B", "2", {"Set"}},
        {"missing file", "<none>", "Set", "A", "1", {"Set"}},
        {"empty file", "", "Set", "A", "1", {"Set"}},
        {"key without equals", "[Set]\r\nflag\r\n", "Set", "flag", "1", {"Set"}},
        {"duplicate keys", "[Set]\r\nA=1\r\nA=2\r\n", "Set", "A", "3", {"Set"}},
        {"empty value", "[Set]\r\nA=1\r\n", "Set", "A", "", {"Set"}},
        {"comment kept", "[Set]\r\n;note\r\nA=1\r\n", "Set", "B", "2", {"Set"}},
    };
    TempFolder dir;
    int n = 0;
    for (const WriteCase& c : cases) {
        const std::string id = std::to_string(n++);
        // The system and our writer each get their own copy of the same starting text.
        std::string system = dir.Path() + "sys" + id + ".ini", ours = dir.Path() + "our" + id + ".ini";
        if (c.text != "<none>") {
            dir.Write("sys" + id + ".ini", c.text);
            dir.Write("our" + id + ".ini", c.text);
        }
        ASSERT_TRUE(WritePrivateProfileStringA(c.section.c_str(), c.key.c_str(), c.value.c_str(), system.c_str()));
        ASSERT_TRUE(IniFile(ours).WriteString(*null::NullBackEnd().Store, c.section, c.key, c.value));
        // Null section, key and value make the system write out its cached copy, so the file on
        // disk is what the dumps read.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, system.c_str());  // flush the system's cache
        // First our reader on our file against the system's reader on the system's file. Then the
        // system's reader on our file, so our output must read the same through the system.
        EXPECT_EQ(OurDump(ours, c.sections), SystemDump(system, c.sections)) << c.name;
        EXPECT_EQ(SystemDump(ours, c.sections), SystemDump(system, c.sections)) << c.name;
    }
}

// Where the system would write a value that reads back changed, ours quotes it,
// and the system's reader then gives the value as it was written.
TEST(ProfileCompat, ValuesWeQuoteReadBackWholeThroughTheSystem)
{
    TempFolder dir;
    const std::string path = dir.Write("quoted.ini", "[Caption]\r\nX=1\r\n");
    // Values with blanks at either end, tabs or quotes would come back changed if written bare;
    // "plain" needs no quotes. The key name AddtionalText is used as spelled.
    for (const std::string value : {"trailing ", " leading", "\tboth\t", "\"open", "'single'", "\"both\"", "plain"}) {
        // Each value replaces the last one in the same file, then is read back through the system
        // and through ours.
        ASSERT_TRUE(IniFile(path).WriteString(*null::NullBackEnd().Store, "Caption", "AddtionalText", value));
        EXPECT_EQ(SystemRead(path, "Caption", "AddtionalText"), value) << value;
        EXPECT_EQ(IniFile(path).ReadString("Caption", "AddtionalText", ""), value) << value;
    }
}

}  // namespace
}  // namespace imagesaver
