// An INI file on disk, read and written through IniDocument's rules.
//
// Nothing is cached: every call reads the file as it is at that moment, and
// every write rewrites it at once. A missing file reads as empty; writing
// creates it. Values come back at most 2047 characters long, and a key list
// holds as many whole names as fit 16384 bytes (each name with a terminating
// byte, plus one): a name that would not fit whole is left out, with every
// name after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

namespace imagesaver {

inline constexpr size_t kIniValueLimit = 2047;
inline constexpr size_t kIniKeyListBytes = 16384;

// The reads of one moment of the file: an operation that reads many keys
// together (the whole settings record, say) takes one snapshot for them all.
class IniSnapshot {
public:
    explicit IniSnapshot(IniDocument document) : document_(std::move(document)) {}

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // The section's keys in file order, within the key-list limit.
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;
    // The same keys, each with the value reading it by name gives.
    std::vector<IniEntry> ReadSection(std::string_view section) const;

private:
    IniDocument document_;
};

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The file as it is now; a missing or unreadable file reads as empty.
    IniSnapshot Snapshot() const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
    {
        return Snapshot().ReadString(section, key, fallback);
    }
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const
    {
        return Snapshot().ReadInteger(section, key, fallback);
    }
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const
    {
        return Snapshot().ReadBool(section, key, fallback);
    }
    std::vector<std::string> ReadSectionKeys(std::string_view section) const
    {
        return Snapshot().ReadSectionKeys(section);
    }
    std::vector<IniEntry> ReadSection(std::string_view section) const { return Snapshot().ReadSection(section); }

    // False when the file cannot be read back or written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::string path_;
};

// Value encodings: a bool is any number (0 false, anything else true); a
// value that is not a number gives the fallback.
bool ParseBoolValue(std::string_view value, bool fallback);
int32_t ParseIntValue(std::string_view value, int32_t fallback);

}  // namespace imagesaver
