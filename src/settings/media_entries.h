// The entries of a media section as the settings file holds them, for the
// settings dialog, which lists them and writes them back whole.
//
// An entry's key is its path, with "**" standing for "=", which a key cannot
// hold; its value switches it off when it is a number equal to 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"

namespace imagesaver {

struct MediaEntry {
    std::string Path;  // "**" read as "="
    bool On = true;
    bool operator==(const MediaEntry&) const = default;
};

// The path a key names: each "**", pairs taken left to right, read as "=".
std::string MediaPathOfKey(std::string_view key);
// The key that names `path` ("=" written as "**"); nullopt for a path no key
// can name, one that would read back as another path or not as a key at all
// (a blank at either end, "*=", a line break, ";" first).
std::optional<std::string> MediaKeyOf(std::string_view path);

// False for an entry whose value is a number equal to 0.
bool IsMediaEntryOn(const IniEntry& entry);

// The section's entries in file order, each on or off as the show takes it.
std::vector<MediaEntry> ReadMediaEntries(const IniSnapshot& file, std::string_view section);

}  // namespace imagesaver
