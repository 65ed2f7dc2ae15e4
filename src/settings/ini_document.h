// The text of an INI file, parsed for reading and edited in place for writing.
//
// Rules (those of the Windows private-profile functions):
// - The text is split into lines at CR LF, LF or a lone CR. Blanks (space,
//   tab, ^Z) at both ends of a line are ignored. A UTF-8 byte-order mark at
//   the start is skipped.
// - A line whose first non-blank is "[" and that holds a "]" opens a section,
//   named by the text between the "[" and the last "]", trimmed of blanks.
// - Every other non-blank line is an entry of the section above it: its key
//   is the text before the first "=", its value the text after it, both
//   trimmed of blanks. A line without "=" is a key without a value: reading
//   it gives the default, and key lists leave it out. Entries above the
//   first section belong to a section with an empty name.
// - Section and key names match without regard to ASCII letter case; where a
//   name occurs twice, the first section and the first key count.
// - A key whose first character is ";" is a comment: it is never listed.
// - A value enclosed in one pair of matching quotes (" or ') loses them.
//
// A value that would not read back as written (one with blanks at either end,
// or starting with a quote) is written enclosed in double quotes.
//
// Edits keep every other byte of the text: a key's line is replaced where it
// stands, a new key follows the last non-blank line of its section, a new
// section is appended at the end. A section written whole keeps its header
// line and the blank lines after its last line; every line between (entries,
// comments, keys without "=") gives way to the new entries. New lines take
// the text's own line ending (CRLF for a text without one).
//
// Only where each line that holds something begins and ends is kept (8 bytes
// a line; a line is parsed again when it is looked at), and the sections' and
// keys' names by a hash of their lower-case form (8 bytes a distinct name), so a
// document takes little more memory than its text and a name is found without
// reading its whole section; texts are indexed up to 4 GiB.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace imagesaver {

struct IniChange {
    std::string_view Section;
    std::string_view Key;
    std::string_view Value;
};

struct IniKeyValue {
    std::string_view Key;
    std::string_view Value;
};

// A section written whole: its entries in this order, and nothing else.
struct IniSectionChange {
    std::string_view Section;
    std::span<const IniKeyValue> Entries;
};

struct IniEntry {
    std::string Key;
    std::optional<std::string> Value;  // what reading this key by name gives; nullopt: missing
};

class IniDocument {
public:
    explicit IniDocument(std::string text = {});

    const std::string& Text() const { return text_; }

    // The value of `key` in `section`, quotes removed; nullopt when either is
    // missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // The keys of `section` in file order (duplicates included, comments
    // left out), each with the value reading it by name gives. Empty when the
    // section is missing.
    std::vector<IniEntry> Entries(std::string_view section) const;

    // Sets `key` to `value` (see StoredValue); `value` must hold no line break.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The changes made as Set would make them one after the other, and the
    // sections written whole, in one pass over the text. A change to a key of
    // a section written whole is made among its new entries.
    void SetAll(std::span<const IniChange> changes, std::span<const IniSectionChange> sections = {});

    // `value` as an entry stores it so that reading gives `value` again.
    static std::string StoredValue(std::string_view value);
    // True when an entry line with this key reads back as this key: not
    // empty, no blank at either end, no "=" or line break, not a comment (";"
    // first) and not taken for a section header ("[" first and a "]").
    static bool IsStorableKey(std::string_view key);

private:
    // A piece of text_, by position: the document may move, its views may not.
    struct Span {
        uint32_t Pos = 0;
        uint32_t Len = 0;
    };
    enum class LineKind : uint8_t { Blank, Section, Entry };
    // Where a line that holds something lies; blank lines are not kept.
    struct LineSpan {
        uint32_t Begin = 0;  // first byte of the line
        uint32_t End = 0;    // end of the content, before the line ending
    };
    // A line parsed.
    struct Line {
        uint32_t Begin = 0;  // first byte of the line
        uint32_t End = 0;    // end of the content, before the line ending
        Span Name;           // section name or key
        Span Value;          // raw trimmed value of an entry
        LineKind Kind = LineKind::Blank;
        bool HasValue = false;
    };
    struct Section {
        Span Name;
        size_t HeaderLine = 0;  // index of the "[...]" line; for the unnamed first section, 0
        size_t FirstLine = 0;   // index of its first line after the header
        size_t EndLine = 0;     // one past its last line
        size_t FirstKey = 0;    // its keys in keys_: [FirstKey, EndKey)
        size_t EndKey = 0;
    };
    // A section or key by the hash of its name, in lower case; ordered by
    // hash, then by index, so the first of equal names comes first.
    struct NameRef {
        uint32_t Hash = 0;
        uint32_t Index = 0;  // of the section in sections_, of the key's line in lines_
        bool operator<(const NameRef& other) const
        {
            return Hash != other.Hash ? Hash < other.Hash : Index < other.Index;
        }
    };

    std::string_view View(Span span) const { return std::string_view(text_).substr(span.Pos, span.Len); }
    Line ParseLine(size_t begin, size_t end) const;
    Line LineAt(size_t index) const { return ParseLine(lines_[index].Begin, lines_[index].End); }
    void Parse();
    void IndexNames();
    const Section* FindSection(std::string_view name) const;
    std::optional<Line> FindKey(const Section& section, std::string_view key) const;
    std::string LineEnding() const;
    // Where the lines of section `s` lie: from the end of its header (the
    // start of the text for the unnamed section) to the end of its last line.
    std::pair<size_t, size_t> BodyOf(const Section& s) const;

    std::string text_;
    size_t bodyStart_ = 0;  // after a byte-order mark
    std::vector<LineSpan> lines_;
    std::vector<Section> sections_;
    std::vector<NameRef> sectionNames_;  // every section, sorted
    std::vector<NameRef> keys_;          // each section's distinct keys, sorted in place
};

}  // namespace imagesaver
