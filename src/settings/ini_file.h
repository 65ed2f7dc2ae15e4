// An INI file on disk, read and written through IniDocument's rules.
//
// Nothing is cached: every call reads the file as it is at that moment. Only
// a regular file of at most kSettingsFileLimit bytes is read; a missing,
// larger or unreadable one reads as empty. The text is UTF-8 whatever the
// file's encoding (settings_text.h). Values come back at most 2047 characters
// (UTF-16 code units) long; a key list holds every key of its section however
// many there are.
//
// A write reads the file once, makes every change in memory and replaces the
// whole file at once (ReplaceWholeFile): the file is either as it was or
// wholly the new one, in its own encoding (an 8-bit file that must hold a
// character its code page has not becomes UTF-16LE). A missing file is
// created; a file that exists but cannot be read, a value that would not
// read back whole (longer than 2047 characters, or holding a line break) and
// a key that would not read back as itself are refused, the file left as it
// was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_store.h"
#include "base/unicode.h"
#include "settings/ini_document.h"

namespace imagesaver {

inline constexpr size_t kIniValueLimit = 2047;
// The largest settings file read: a hundred thousand picture entries with long paths fit.
inline constexpr uint64_t kSettingsFileLimit = uint64_t{16} << 20;

// The reads of one moment of the file: an operation that reads many keys
// together (the whole settings record, say) takes one snapshot for them all.
class IniSnapshot {
public:
    explicit IniSnapshot(IniDocument document) : document_(std::move(document)) {}

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // The section's keys in file order.
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;
    // The same keys, each with the value reading it by name gives.
    std::vector<IniEntry> ReadSection(std::string_view section) const;

private:
    IniDocument document_;
};

enum class IniWriteResult {
    Written,
    Unreadable,    // the file exists but cannot be read whole (no permission, too large, not a file)
    ValueTooLong,  // a value longer than kIniValueLimit
    LineBreak,     // a value holding CR or LF
    BadKey,        // a key that would not read back as itself (IniDocument::IsStorableKey)
    WriteFailed,   // the new file could not be written or moved into place
};

class IniFile {
public:
    // `ansi` is the code page of 8-bit settings files (the system's, on
    // Windows); without one, the portable rule of settings_text.h applies.
    explicit IniFile(std::string path, const AnsiCodePage* ansi = nullptr) : path_(std::move(path)), ansi_(ansi) {}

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

    // Makes every change, in order, and writes `sections` whole, in one
    // replacement of the file; the first change or section entry refused
    // refuses them all. Its index goes to `refusedChange`: that of the change,
    // or for an entry, the number of changes plus its place among the
    // sections' entries taken in order.
    IniWriteResult Write(const FileStore& store, std::span<const IniChange> changes, size_t* refusedChange = nullptr,
                         std::span<const IniSectionChange> sections = {}) const;
    // True when the one change was written.
    bool WriteString(const FileStore& store, std::string_view section, std::string_view key,
                     std::string_view value) const;

private:
    std::string path_;
    const AnsiCodePage* ansi_;
};

// Value encodings: a bool is any number (0 false, anything else true); a
// value that is not a number gives the fallback.
bool ParseBoolValue(std::string_view value, bool fallback);
int32_t ParseIntValue(std::string_view value, int32_t fallback);

}  // namespace imagesaver
