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
    const IniSnapshot file = settingsFile.Snapshot();  // one reading for the whole record
    record.TransitionSet = ReadTransitionSet(file);
    for (const SettingField& field : SettingFields()) {
        std::string text = file.ReadString(field.Section, field.Key, field.Default);
        if (!AssignSettingText(record, field, text)) ApplyDefault(record, field);
    }
}

void WriteSettings(const SaverSettings& record, const IniFile& file)
{
    for (const SettingField* field : FieldsInWriteOrder())
        if (!file.WriteString(field->Section, field->Key, SettingText(record, *field)))
            throw SettingsWriteError(file.Path());
}

}  // namespace imagesaver
