/*
 * Reads and writes an INI settings file by decoding it whole into an IniDocument on every call.
 * Reads go through an IniSnapshot, which holds one decoded copy so that several lookups see the
 * same state, and every value it returns is cut to kIniValueLimit UTF-16 code units. A write first
 * validates every change, then reads the current file through the FileStore and applies the
 * changes to the document in memory. It then re-encodes the document in the encoding
 * EncodingToWrite picks and replaces the file in one call.
 */
#include "settings/ini_file.h"

#include "base/text.h"
#include "settings/settings_text.h"

namespace imagesaver {

namespace {

// Values are limited in UTF-16 code units, as Windows counts a profile string's characters.
std::string Limited(std::string value)
{
    // A UTF-8 byte count at or under the limit means no more UTF-16 code units than that, so only
    // longer strings pay for the prefix search; 3000 ASCII bytes, for instance, are cut to their
    // first 2047.
    if (value.size() > kIniValueLimit) value.resize(Utf16Prefix(value, kIniValueLimit).size());
    return value;
}

IniWriteResult CheckValue(std::string_view value)
{
    // The byte-size test is the same shortcut as in Limited. Length is judged before line breaks,
    // so a value that is too long and also holds a newline reports ValueTooLong.
    if (value.size() > kIniValueLimit && Utf16Length(value) > kIniValueLimit) return IniWriteResult::ValueTooLong;
    if (value.find_first_of("\r\n") != std::string_view::npos) return IniWriteResult::LineBreak;
    return IniWriteResult::Written;
}

}  // namespace

bool ParseBoolValue(std::string_view value, bool fallback)
{
    auto number = ParseInt32(value);
    return number ? *number != 0 : fallback;
}

int32_t ParseIntValue(std::string_view value, int32_t fallback) { return ParseInt32(value).value_or(fallback); }

IniSnapshot IniFile::Snapshot() const
{
    // The read status is not consulted here; only the bytes the read returned are decoded.
    WholeFile file = ReadWholeFile(path_, kSettingsFileLimit);
    return IniSnapshot(IniDocument(DecodeSettingsText(file.Bytes, ansi_).Text));
}

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto value = document_.Value(section, key);
    // The fallback is cut to the limit as well, so a caller never gets a longer string than a
    // stored value could give.
    return Limited(value ? std::move(*value) : std::string(fallback));
}

int32_t IniSnapshot::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    auto value = document_.Value(section, key);
    // Cutting before parsing matches what a stored value reads as; a missing key and a value that
    // does not parse both give the fallback.
    return value ? ParseIntValue(Limited(std::move(*value)), fallback) : fallback;
}

bool IniSnapshot::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    auto value = document_.Value(section, key);
    return value ? ParseBoolValue(Limited(std::move(*value)), fallback) : fallback;
}

std::vector<std::string> IniSnapshot::ReadSectionKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (IniEntry& entry : ReadSection(section)) keys.push_back(std::move(entry.Key));
    return keys;
}

std::vector<IniEntry> IniSnapshot::ReadSection(std::string_view section) const
{
    std::vector<IniEntry> entries = document_.Entries(section);
    for (IniEntry& entry : entries)
        if (entry.Value) *entry.Value = Limited(std::move(*entry.Value));
    return entries;
}

namespace {

// The first change or section entry that cannot be written, and why; Written when there is none.
IniWriteResult CheckAll(std::span<const IniChange> changes, std::span<const IniSectionChange> sections, size_t& refused)
{
    // `refused` counts the items that passed, so on failure it holds the failing item's index,
    // with section entries continuing the count after the changes; two good changes followed by a
    // bad first entry give 2.
    refused = 0;
    for (const IniChange& change : changes) {
        if (const IniWriteResult check = CheckValue(change.Value); check != IniWriteResult::Written) return check;
        ++refused;
    }
    for (const IniSectionChange& section : sections)
        for (const IniKeyValue& entry : section.Entries) {
            if (!IniDocument::IsStorableKey(entry.Key)) return IniWriteResult::BadKey;
            if (const IniWriteResult check = CheckValue(entry.Value); check != IniWriteResult::Written) return check;
            ++refused;
        }
    return IniWriteResult::Written;
}

}  // namespace

IniWriteResult IniFile::Write(const FileStore& store, std::span<const IniChange> changes, size_t* refusedChange,
                              std::span<const IniSectionChange> sections) const
{
    size_t refused = 0;
    // Everything is checked before the file is touched, so a refused change leaves the file unread
    // and unchanged.
    if (const IniWriteResult check = CheckAll(changes, sections, refused); check != IniWriteResult::Written) {
        if (refusedChange) *refusedChange = refused;
        return check;
    }
    WholeFile file = store.Read(path_, kSettingsFileLimit);
    // A missing file goes on as a new document; any other failed read refuses the write.
    if (file.Status != ReadStatus::Read && file.Status != ReadStatus::Missing) return IniWriteResult::Unreadable;
    SettingsText text = DecodeSettingsText(file.Bytes, ansi_);
    TextEncoding encoding = EncodingToWrite(text, file.Bytes, ansi_);
    file.Bytes = {};
    IniDocument document(std::move(text.Text));
    document.SetAll(changes, sections);
    const std::string bytes = EncodeSettingsText(document.Text(), encoding, ansi_);
    return ReplaceWholeFile(store, path_, bytes) ? IniWriteResult::Written : IniWriteResult::WriteFailed;
}

bool IniFile::WriteString(const FileStore& store, std::string_view section, std::string_view key,
                          std::string_view value) const
{
    const IniChange change{section, key, value};
    return Write(store, std::span(&change, 1)) == IniWriteResult::Written;
}

}  // namespace imagesaver
