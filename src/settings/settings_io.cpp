/*
 * Moves the settings record between the INI file and memory using the field table. Reading takes
 * one snapshot, rebuilds the transition set from [Transitions], and parses each table key with its
 * default as fallback. Writing renders every written field in write order and optionally replaces
 * [Pictures] with the given entries. All of it goes to a single IniFile::Write, and a refused or
 * failed write becomes a SettingsWriteError naming the key at the refused index.
 */
#include "settings/settings_io.h"

#include "base/text.h"
#include "settings/setting_table.h"

namespace imagesaver {

TransitionSet ReadTransitionSet(const IniSnapshot& file)
{
    TransitionSet set = TransitionSet::Standard();
    for (const IniEntry& entry : file.ReadSection("Transitions")) {
        // An entry whose value parses as true keeps its style. A missing value or any other value,
        // such as "0", switches it off. Keys "30", "31" and "32" all name style 10.
        if (entry.Value && ParseBoolValue(*entry.Value, false)) continue;
        auto key = ParseInt32(entry.Key);
        // A key that is not a number removes nothing.
        if (!key) continue;
        set.Remove(*key / 3);  // out-of-range styles are ignored by Remove
    }
    return set;
}

void ReadSettings(SaverSettings& record, const IniFile& settingsFile)
{
    ReadSettings(record, settingsFile.Snapshot());  // one reading for the whole record
}

void ReadSettings(SaverSettings& record, const IniSnapshot& file)
{
    // The set is replaced wholly, so a style switched off by an earlier read comes back on unless
    // this file switches it off again.
    record.TransitionSet = ReadTransitionSet(file);
    for (const SettingField& field : SettingFields()) {
        std::string text = file.ReadString(field.Section, field.Key, field.Default);
        // A present but unparsable value such as ImageInterval=abc gives the default 3, not the
        // record's previous value.
        if (!AssignSettingText(record, field, text)) ApplyDefault(record, field);
    }
}

namespace {

constexpr std::string_view kPicturesSection = "Pictures";

// Why a write was refused, for the message; empty where it failed. `name` is
// "section/key" of what was refused.
std::string RefusalReason(IniWriteResult result, const std::string& name)
{
    switch (result) {
        case IniWriteResult::ValueTooLong:
            return "the value of " + name + " is longer than " + std::to_string(kIniValueLimit) + " characters";
        case IniWriteResult::LineBreak:
            return "the value of " + name + " holds a line break";
        case IniWriteResult::BadKey:
            return name + " cannot be written as a key";
        default:
            return {};
    }
}

// The keys of the picture entries, in their order; raises SettingsWriteError
// for a path that no key can name.
std::vector<std::string> PictureKeys(const std::vector<MediaEntry>& pictures, const std::string& path)
{
    std::vector<std::string> keys;
    keys.reserve(pictures.size());
    for (const MediaEntry& entry : pictures) {
        std::optional<std::string> key = MediaKeyOf(entry.Path);
        if (!key) throw SettingsWriteError(path, "the picture entry \"" + entry.Path + "\" cannot be written as a key");
        keys.push_back(std::move(*key));
    }
    return keys;
}

}  // namespace

void WriteSettings(const SaverSettings& record, const IniFile& file, const FileStore& store,
                   const std::vector<MediaEntry>* pictures)
{
    const std::vector<const SettingField*> fields = FieldsInWriteOrder();
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const SettingField* field : fields) values.push_back(SettingText(record, *field));
    std::vector<IniChange> changes;
    for (size_t i = 0; i < fields.size(); ++i) changes.push_back({fields[i]->Section, fields[i]->Key, values[i]});
    // The keys are built before anything is written, so a picture path that no key can name throws
    // with the file untouched.
    const std::vector<std::string> keys = pictures ? PictureKeys(*pictures, file.Path()) : std::vector<std::string>();
    std::vector<IniKeyValue> entries;
    for (size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], (*pictures)[i].On ? "1" : "0"});
    const IniSectionChange section{kPicturesSection, entries};
    const std::span<const IniSectionChange> sections =
        pictures ? std::span(&section, 1) : std::span<const IniSectionChange>();
    size_t refused = 0;
    const IniWriteResult result = file.Write(store, changes, &refused, sections);
    if (result == IniWriteResult::Written) return;
    std::string name;
    // refused is read as an index over the written fields first, then the picture keys. With the
    // 79 written fields, refused = 81 names the third picture key under Pictures. Past both ranges
    // the name stays empty.
    if (refused < fields.size())
        name = std::string(fields[refused]->Section) + "/" + std::string(fields[refused]->Key);
    else if (refused - fields.size() < keys.size())
        name = std::string(kPicturesSection) + "/" + keys[refused - fields.size()];
    throw SettingsWriteError(file.Path(), RefusalReason(result, name));
}

}  // namespace imagesaver
