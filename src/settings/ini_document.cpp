/*
 * Parses INI text into a compact index and rewrites it for edits. Parse splits text_ into lines
 * and keeps only the spans of non-blank ones in lines_, grouped by sections_. keys_ holds the
 * first occurrence of each key in its section. IndexNames sorts keys_ within each section and
 * builds sectionNames_, so FindSection and FindKey binary-search by name hash and confirm with a
 * case-insensitive compare. LineAt parses a line again from its span when needed. SetAll turns
 * changes into positioned edits of the current text, splices them into a new string and calls
 * Parse again.
 */
#include "settings/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/text.h"

namespace imagesaver {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\x1a'; }

bool IsComment(std::string_view key) { return !key.empty() && key.front() == ';'; }

// The value as the reader returns it: one pair of matching enclosing quotes removed.
std::string UnquoteValue(std::string_view raw)
{
    // For example "a b" and 'a b' both give a b, while "a b' and a lone " are kept as they are.
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        return std::string(raw.substr(1, raw.size() - 2));
    return std::string(raw);
}

// Where the index ends: positions are 32-bit.
size_t IndexedLength(const std::string& text) { return std::min<size_t>(text.size(), UINT32_MAX); }

// FNV-1a of the name's ASCII lower case: names that match have equal hashes.
uint32_t NameHash(std::string_view name)
{
    // These are the 32-bit FNV offset basis and prime. Only A to Z are lowered, so every other
    // byte hashes as it is.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        hash = (hash ^ static_cast<uint32_t>(u >= 'A' && u <= 'Z' ? u + 32 : u)) * 16777619u;
    }
    return hash;
}

bool NeedsQuotes(std::string_view value)
{
    // An empty value is written bare. Both " x" and 'a' are quoted, so reading strips only the
    // added pair.
    if (value.empty()) return false;
    return IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"' || value.front() == '\'';
}

}  // namespace

std::string IniDocument::StoredValue(std::string_view value)
{
    if (!NeedsQuotes(value)) return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted.append(1, '"').append(value).append(1, '"');
    return quoted;
}

bool IniDocument::IsStorableKey(std::string_view key)
{
    if (key.empty() || IsBlank(key.front()) || IsBlank(key.back())) return false;
    if (key.find_first_of("=\r\n") != std::string_view::npos || IsComment(key)) return false;
    // A leading "[" is allowed only with no "]" after it: "[a" is a key, while "[a]" would open a
    // section.
    return key.front() != '[' || key.find(']') == std::string_view::npos;
}

IniDocument::IniDocument(std::string text) : text_(std::move(text)) { Parse(); }

IniDocument::Line IniDocument::ParseLine(size_t begin, size_t end) const
{
    // Trims [from, to) of blanks and returns it as a span.
    auto trimmed = [this](size_t from, size_t to) {
        while (from < to && IsBlank(text_[from])) ++from;
        while (to > from && IsBlank(text_[to - 1])) --to;
        return Span{static_cast<uint32_t>(from), static_cast<uint32_t>(to - from)};
    };
    // Begin and End cover the untrimmed line, so replacing it drops its leading and trailing
    // blanks too.
    Line line{static_cast<uint32_t>(begin), static_cast<uint32_t>(end), {}, {}, LineKind::Blank, false};
    const Span content = trimmed(begin, end);
    const std::string_view text = View(content);
    if (text.empty()) return line;
    const size_t close = text.rfind(']');
    // The name runs to the last "]", so "[a]b]" names a]b. A line like "[a" with no "]" falls
    // through and becomes an entry.
    if (text.front() == '[' && close != std::string_view::npos) {
        line.Kind = LineKind::Section;
        line.Name = trimmed(content.Pos + 1, content.Pos + close);
        return line;
    }
    line.Kind = LineKind::Entry;
    // Only the first "=" splits the line, so a=b=c has key a and value b=c.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        line.Name = content;
        return line;
    }
    line.HasValue = true;
    line.Name = trimmed(content.Pos, content.Pos + eq);
    line.Value = trimmed(content.Pos + eq + 1, content.Pos + content.Len);
    return line;
}

void IniDocument::Parse()
{
    lines_.clear();
    sections_.clear();
    keys_.clear();
    // Section 0 has no header: its HeaderLine and FirstLine are both 0. A named section's
    // FirstLine is its header's index plus one, and BodyOf and SetAll tell the two kinds apart
    // this way.
    sections_.push_back({Span{}, 0, 0, 0, 0, 0});  // entries above the first header
    // bodyStart_ is where new entries of an empty unnamed section go, so they land after the mark.
    bodyStart_ = text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t length = IndexedLength(text_);
    size_t pos = bodyStart_;
    std::unordered_map<uint32_t, Span> firstOfHash;  // the section's keys so far, by hash
    while (pos < length) {
        const size_t end = std::min(text_.find_first_of("\r\n", pos), length);
        const Line line = ParseLine(pos, end);
        if (line.Kind == LineKind::Section) {
            sections_.back().EndLine = lines_.size();
            sections_.back().EndKey = keys_.size();
            // The header is about to take index lines_.size(), so the new section's lines start
            // one past it. The previous section ends just before the header.
            sections_.push_back({line.Name, lines_.size(), lines_.size() + 1, 0, keys_.size(), 0});
        }
        if (line.Kind == LineKind::Section) firstOfHash.clear();
        if (line.Kind == LineKind::Entry) {
            // A key met before in its section never counts: only the first is indexed.
            const uint32_t hash = NameHash(View(line.Name));
            const auto [first, fresh] = firstOfHash.try_emplace(hash, line.Name);
            // A hash already seen under a different name (a collision) still indexes this key.
            // Because NameRef orders equal hashes by index, FindKey still meets the earliest line
            // of a name first.
            if (fresh || !EqualNoCase(View(first->second), View(line.Name)))
                keys_.push_back({hash, static_cast<uint32_t>(lines_.size())});
        }
        // Blank lines get no index, so line and key indices count only lines that hold something.
        if (line.Kind != LineKind::Blank) lines_.push_back({line.Begin, line.End});
        pos = end;
        if (pos < length && text_[pos] == '\r') ++pos;
        // CR LF counts as one break, while LF CR counts as two with an empty line between them.
        // For "a\r\nb" the loop reads a, skips both bytes, then reads b.
        if (pos < length && text_[pos] == '\n' && (pos == end || text_[pos - 1] == '\r')) ++pos;
    }
    lines_.shrink_to_fit();
    keys_.shrink_to_fit();
    sections_.back().EndLine = lines_.size();
    sections_.back().EndKey = keys_.size();
    IndexNames();
}

void IniDocument::IndexNames()
{
    sectionNames_.clear();
    sectionNames_.reserve(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        sectionNames_.push_back({NameHash(View(s.Name)), static_cast<uint32_t>(i)});
        // Each section's slice of keys_ is sorted on its own, so its keys stay inside the range
        // FindKey searches.
        std::sort(keys_.begin() + static_cast<ptrdiff_t>(s.FirstKey), keys_.begin() + static_cast<ptrdiff_t>(s.EndKey));
    }
    std::sort(sectionNames_.begin(), sectionNames_.end());
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const
{
    const uint32_t hash = NameHash(name);
    auto it = std::lower_bound(sectionNames_.begin(), sectionNames_.end(), NameRef{hash, 0});
    for (; it != sectionNames_.end() && it->Hash == hash; ++it)
        if (EqualNoCase(View(sections_[it->Index].Name), name)) return &sections_[it->Index];
    return nullptr;
}

std::optional<IniDocument::Line> IniDocument::FindKey(const Section& section, std::string_view key) const
{
    const uint32_t hash = NameHash(key);
    const auto end = keys_.begin() + static_cast<ptrdiff_t>(section.EndKey);
    // Only this section's slice is searched. Index 0 lands on the first key with this hash.
    auto it = std::lower_bound(keys_.begin() + static_cast<ptrdiff_t>(section.FirstKey), end, NameRef{hash, 0});
    for (; it != end && it->Hash == hash; ++it) {
        const Line line = LineAt(it->Index);
        if (EqualNoCase(View(line.Name), key)) return line;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const std::optional<Line> line = FindKey(*s, key);
    // A key without "=" reads as missing, the same as an absent key.
    if (!line || !line->HasValue) return std::nullopt;
    return UnquoteValue(View(line->Value));
}

std::vector<IniEntry> IniDocument::Entries(std::string_view section) const
{
    std::vector<IniEntry> out;
    const Section* s = FindSection(section);
    if (!s) return out;
    // The first line of each key decides what reading that key gives.
    std::unordered_map<std::string, Line> first;
    for (size_t i = s->FirstLine; i < s->EndLine; ++i) {
        const Line line = LineAt(i);
        if (line.Kind != LineKind::Entry) continue;
        const std::string_view name = View(line.Name);
        // try_emplace runs before the filter below, so a valueless line still claims its name.
        // With "a" then "A=2", A is listed with nullopt. With "a=1" then "A=2", both are listed
        // with 1.
        const Line& owner = first.try_emplace(LowerAscii(name), line).first->second;
        if (!line.HasValue || IsComment(name)) continue;
        std::optional<std::string> value;
        if (owner.HasValue) value = UnquoteValue(View(owner.Value));
        out.push_back({std::string(name), std::move(value)});
    }
    return out;
}

std::string IniDocument::LineEnding() const
{
    const size_t eol = text_.find_first_of("\r\n");
    if (eol == std::string::npos) return "\r\n";
    if (text_[eol] == '\n') return "\n";
    // The first break in the text decides: "\r\r\n" begins with a lone CR, so the result is "\r".
    return text_.compare(eol, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const IniChange change{section, key, value};
    SetAll(std::span(&change, 1));
}

std::pair<size_t, size_t> IniDocument::BodyOf(const Section& s) const
{
    // The body ends at its last line's content, so that line's ending and any blank lines after it
    // stay. For "[s]\r\na=1\r\n\r\n[t]" the body is [3, 8), which is "\r\na=1".
    const size_t begin = s.FirstLine > s.HeaderLine ? lines_[s.HeaderLine].End : bodyStart_;
    return {begin, s.EndLine > s.FirstLine ? lines_[s.EndLine - 1].End : begin};
}

namespace {

// A section written whole, with the changes made to its keys.
struct WholeSection {
    std::string_view Name;
    std::vector<IniKeyValue> Entries;

    void Set(const IniChange& change)
    {
        for (IniKeyValue& entry : Entries)
            if (EqualNoCase(entry.Key, change.Key)) {
                entry.Value = change.Value;
                return;
            }
        Entries.push_back({change.Key, change.Value});
    }
};

// The last of each section's whole writes, in the order the sections first come.
std::vector<WholeSection> WholeSections(std::span<const IniSectionChange> sections)
{
    std::vector<WholeSection> whole;
    for (const IniSectionChange& section : sections) {
        auto it = std::find_if(whole.begin(), whole.end(),
                               [&](const WholeSection& w) { return EqualNoCase(w.Name, section.Section); });
        // A repeated write of a section replaces its entries but keeps the place where the section
        // first came.
        if (it == whole.end()) it = whole.insert(whole.end(), {section.Section, {}});
        it->Entries.assign(section.Entries.begin(), section.Entries.end());
    }
    return whole;
}

std::string EntryLine(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + IniDocument::StoredValue(value);
}

}  // namespace

void IniDocument::SetAll(std::span<const IniChange> changes, std::span<const IniSectionChange> sections)
{
    // Each change becomes an edit of the text as it is now: a key's line
    // replaced, a line inserted after its section's last one, a section's
    // lines replaced, or (for a section the text lacks) a section appended at
    // the end.
    struct Edit {
        size_t Pos, Erase;
        std::string Insert;
    };
    std::vector<WholeSection> whole = WholeSections(sections);
    // The last value of each key, in the order the keys first come; a key of
    // a section written whole goes among its entries.
    std::vector<IniChange> unique;
    std::unordered_map<std::string, size_t> indexOfKey;  // "section\nkey", lower case
    for (const IniChange& change : changes) {
        const auto owner = std::find_if(whole.begin(), whole.end(),
                                        [&](const WholeSection& w) { return EqualNoCase(w.Name, change.Section); });
        // whole is complete before changes are read, so such a change lands on top of the
        // section's last whole write, wherever the change stands in the list.
        if (owner != whole.end()) {
            owner->Set(change);
            continue;
        }
        // Keys that differ only in case merge here, and the first one's place is kept.
        const auto [it, fresh] =
            indexOfKey.try_emplace(LowerAscii(change.Section) + "\n" + LowerAscii(change.Key), unique.size());
        if (fresh)
            unique.push_back(change);
        else
            unique[it->second].Value = change.Value;
    }
    const std::string eol = LineEnding();
    std::vector<Edit> edits;
    std::vector<std::pair<std::string, std::string>> added;  // new sections' names and entries
    auto addedSection = [&](std::string_view name) -> std::string& {
        auto section =
            std::find_if(added.begin(), added.end(), [&](const auto& a) { return EqualNoCase(a.first, name); });
        if (section == added.end()) section = added.insert(added.end(), {std::string(name), {}});
        return section->second;
    };
    for (const IniChange& change : unique) {
        const std::string entry = EntryLine(change.Key, change.Value);
        // All lookups and positions refer to text_ as it stands; nothing is spliced until every
        // edit is known.
        const Section* s = FindSection(change.Section);
        if (!s) {
            addedSection(change.Section).append(entry).append(eol);
        } else if (const std::optional<Line> line = FindKey(*s, change.Key)) {
            // entry begins with change.Key, so substr keeps "=value" while the line keeps its own
            // key spelling. Setting width to 7 turns "Width = 5" into "Width=7".
            edits.push_back({line->Begin, line->End - line->Begin,
                             std::string(View(line->Name)) + entry.substr(change.Key.size())});
        } else if (s->EndLine > s->FirstLine || s->FirstLine > s->HeaderLine) {
            const size_t last = s->EndLine > s->FirstLine ? s->EndLine - 1 : s->HeaderLine;
            // The entry goes in before the last line's ending. For "[s]\na=1\n", adding b=2 gives
            // "[s]\na=1\nb=2\n".
            edits.push_back({lines_[last].End, 0, eol + entry});
        } else {  // the unnamed section above every header, still empty
            // The entry goes at the very start of the body, and its line ending pushes what was
            // there, such as the first header, onto the next line.
            edits.push_back({bodyStart_, 0, entry + eol});
        }
    }
    for (const WholeSection& section : whole) {
        const Section* s = FindSection(section.Name);
        if (!s) {
            std::string& lines = addedSection(section.Name);
            for (const IniKeyValue& e : section.Entries) lines.append(EntryLine(e.Key, e.Value)).append(eol);
            continue;
        }
        const bool named = s->FirstLine > s->HeaderLine;
        const auto [begin, end] = BodyOf(*s);
        std::string lines;
        for (const IniKeyValue& e : section.Entries) {
            // A named body starts right after its header's content, so every entry needs a break
            // before it. The unnamed body needs breaks only between entries.
            if (named || !lines.empty()) lines.append(eol);
            lines.append(EntryLine(e.Key, e.Value));
        }
        // Above the first header, what follows needs a line ending of its own.
        if (!named && begin == end && !lines.empty()) lines.append(eol);
        // With no entries the body is erased, so "[s]\r\na=1\r\n[t]" becomes "[s]\r\n[t]".
        edits.push_back({begin, end - begin, std::move(lines)});
    }
    // A new section left with no entries, as after an empty whole write, gets no header.
    std::erase_if(added, [](const auto& a) { return a.second.empty(); });
    // Edits at one position keep the order they were made in, so entries inserted at bodyStart_
    // stay in change order.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.Pos < b.Pos; });
    std::string text;
    text.reserve(text_.size() + changes.size() * 32);
    size_t from = 0;
    for (const Edit& edit : edits) {
        text.append(text_, from, edit.Pos - from).append(edit.Insert);
        from = edit.Pos + edit.Erase;
    }
    text.append(text_, from, std::string::npos);
    // This keeps an appended header off the text's last line when that line has no ending.
    if (!added.empty() && !text.empty() && text.back() != '\n' && text.back() != '\r') text += eol;
    for (const auto& [name, entries] : added) text.append("[").append(name).append("]").append(eol).append(entries);
    text_ = std::move(text);
    // Every span and index is rebuilt, so Line and Section values taken before the edit no longer
    // apply.
    Parse();
}

}  // namespace imagesaver
