/*
 * Converts between media-section keys and the paths they name, and reads a section's entries from
 * a snapshot together with whether each is on or off.
 */
#include "settings/media_entries.h"

namespace imagesaver {

std::string MediaPathOfKey(std::string_view key)
{
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '*' && i + 1 < key.size() && key[i + 1] == '*') {
            out += '=';
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

std::optional<std::string> MediaKeyOf(std::string_view path)
{
    std::string key;
    key.reserve(path.size());
    for (const char c : path) key += c == '=' ? std::string_view("**") : std::string_view(&c, 1);
    // The round trip rejects a path whose key would decode differently: "a*=b" becomes "a***b",
    // which reads back as "a=*b".
    if (!IniDocument::IsStorableKey(key) || MediaPathOfKey(key) != path) return std::nullopt;
    return key;
}

// An entry without a value, or one whose value is not a number, counts as on.
bool IsMediaEntryOn(const IniEntry& entry) { return !entry.Value || ParseBoolValue(*entry.Value, true); }

std::vector<MediaEntry> ReadMediaEntries(const IniSnapshot& file, std::string_view section)
{
    std::vector<MediaEntry> entries;
    for (const IniEntry& entry : file.ReadSection(section))
        entries.push_back({MediaPathOfKey(entry.Key), IsMediaEntryOn(entry)});
    return entries;
}

}  // namespace imagesaver
