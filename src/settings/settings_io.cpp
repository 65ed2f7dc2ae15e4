#include "settings/settings_io.h"

#include "base/text.h"
#include "settings/setting_table.h"

namespace imagesaver {

TransitionSet ReadTransitionSet(const IniSnapshot& file)
{
    TransitionSet set = TransitionSet::Standard();
    for (const IniEntry& entry : file.ReadSection("Transitions")) {
        if (entry.Value && ParseBoolValue(*entry.Value, false)) continue;
        auto key = ParseInt32(entry.Key);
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
    record.TransitionSet = ReadTransitionSet(file);
    for (const SettingField& field : SettingFields()) {
        std::string text = file.ReadString(field.Section, field.Key, field.Default);
        if (!AssignSettingText(record, field, text)) ApplyDefault(record, field);
    }
}

namespace {

// Why a write was refused, for the message; empty where it failed.
std::string RefusalReason(IniWriteResult result, const SettingField* field)
{
    const std::string key = field ? std::string(field->Section) + "/" + std::string(field->Key) : std::string();
    switch (result) {
        case IniWriteResult::ValueTooLong:
            return "the value of " + key + " is longer than " + std::to_string(kIniValueLimit) + " characters";
        case IniWriteResult::LineBreak:
            return "the value of " + key + " holds a line break";
        default:
            return {};
    }
}

}  // namespace

void WriteSettings(const SaverSettings& record, const IniFile& file, const FileStore& store)
{
    const std::vector<const SettingField*> fields = FieldsInWriteOrder();
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const SettingField* field : fields) values.push_back(SettingText(record, *field));
    std::vector<IniChange> changes;
    for (size_t i = 0; i < fields.size(); ++i) changes.push_back({fields[i]->Section, fields[i]->Key, values[i]});
    size_t refused = 0;
    const IniWriteResult result = file.Write(store, changes, &refused);
    if (result == IniWriteResult::Written) return;
    throw SettingsWriteError(file.Path(), RefusalReason(result, refused < fields.size() ? fields[refused] : nullptr));
}

}  // namespace imagesaver
