#include "settings/ini_file.h"

#include <cstdio>
#include <memory>

#include "base/text.h"

namespace imagesaver {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool ReadWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) out.append(buffer, got);
    return !std::ferror(file.get());
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return false;
    return std::fclose(file.release()) == 0;
}

std::string Limited(std::string value)
{
    if (value.size() > kIniValueLimit) value.resize(kIniValueLimit);
    return value;
}

void KeepWithinKeyListLimit(std::vector<IniEntry>& entries)
{
    size_t used = 1;  // the list's final terminator
    size_t kept = 0;
    for (; kept < entries.size(); ++kept) {
        size_t need = entries[kept].Key.size() + 1;
        if (used + need > kIniKeyListBytes) break;
        used += need;
    }
    entries.resize(kept);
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
    std::string text;
    if (!ReadWholeFile(path_, text)) text.clear();
    return IniSnapshot(IniDocument(std::move(text)));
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
    KeepWithinKeyListLimit(entries);
    for (IniEntry& entry : entries)
        if (entry.Value) *entry.Value = Limited(std::move(*entry.Value));
    return entries;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const
{
    std::string text;
    if (!ReadWholeFile(path_, text)) {
        text.clear();
        if (FilePtr probe{std::fopen(path_.c_str(), "rb")}) return false;  // exists but unreadable
    }
    IniDocument document(std::move(text));
    document.Set(section, key, value);
    return WriteWholeFile(path_, document.Text());
}

}  // namespace imagesaver
