#include "settings/ini_file.h"

#include "base/text.h"

namespace imagesaver {

namespace {

std::string Limited(std::string value)
{
    if (value.size() > kIniValueLimit) value.resize(kIniValueLimit);
    return value;
}

// UTF-16 code units to 8-bit characters: Latin-1 as it is, anything else "?"
// (a surrogate pair once).
std::string FromUtf16(std::span<const uint8_t> bytes, bool bigEndian)
{
    std::string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // the second half of a pair
        text += unit < 0x100 ? static_cast<char>(unit) : '?';
    }
    return text;
}

IniWriteResult CheckValue(std::string_view value)
{
    if (value.size() > kIniValueLimit) return IniWriteResult::ValueTooLong;
    if (value.find_first_of("\r\n") != std::string_view::npos) return IniWriteResult::LineBreak;
    return IniWriteResult::Written;
}

}  // namespace

bool IsUtf16Text(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

std::string IniText(std::vector<uint8_t> bytes)
{
    if (IsUtf16Text(bytes)) return FromUtf16(bytes, bytes[0] == 0xFE);
    return std::string(bytes.begin(), bytes.end());
}

bool ParseBoolValue(std::string_view value, bool fallback)
{
    auto number = ParseInt32(value);
    return number ? *number != 0 : fallback;
}

int32_t ParseIntValue(std::string_view value, int32_t fallback) { return ParseInt32(value).value_or(fallback); }

IniSnapshot IniFile::Snapshot() const
{
    WholeFile file = ReadWholeFile(path_, kSettingsFileLimit);
    return IniSnapshot(IniDocument(IniText(std::move(file.Bytes))));
}

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto value = document_.Value(section, key);
    return Limited(value ? std::move(*value) : std::string(fallback));
}

int32_t IniSnapshot::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    auto value = document_.Value(section, key);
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

IniWriteResult IniFile::Write(const FileStore& store, std::span<const IniChange> changes, size_t* refusedChange) const
{
    for (size_t i = 0; i < changes.size(); ++i) {
        const IniWriteResult check = CheckValue(changes[i].Value);
        if (check == IniWriteResult::Written) continue;
        if (refusedChange) *refusedChange = i;
        return check;
    }
    WholeFile file = store.Read(path_, kSettingsFileLimit);
    if (file.Status != ReadStatus::Read && file.Status != ReadStatus::Missing) return IniWriteResult::Unreadable;
    if (IsUtf16Text(file.Bytes)) return IniWriteResult::Utf16;
    IniDocument document(std::string(file.Bytes.begin(), file.Bytes.end()));
    file.Bytes = {};
    document.SetAll(changes);
    return ReplaceWholeFile(store, path_, document.Text()) ? IniWriteResult::Written : IniWriteResult::WriteFailed;
}

bool IniFile::WriteString(const FileStore& store, std::string_view section, std::string_view key,
                          std::string_view value) const
{
    const IniChange change{section, key, value};
    return Write(store, std::span(&change, 1)) == IniWriteResult::Written;
}

}  // namespace imagesaver
