#include "settings_report.h"

#include "settings/media_lists.h"
#include "settings/setting_table.h"

namespace imagesaver {

namespace {

// "1-118,123-127": runs of consecutive styles.
std::string StyleRanges(const TransitionSet& set)
{
    std::string out;
    std::vector<int> styles = set.Styles();
    for (size_t i = 0; i < styles.size();) {
        size_t j = i;
        while (j + 1 < styles.size() && styles[j + 1] == styles[j] + 1) ++j;
        if (!out.empty()) out += ',';
        out += std::to_string(styles[i]);
        if (j > i) out += '-' + std::to_string(styles[j]);
        i = j + 1;
    }
    return out;
}

}  // namespace

void WriteSettingsReport(std::ostream& out, const TSaverLocations& locations, const TSaverSetting& record,
                         bool settingsFileFound)
{
    out << "[Locations]\n"
        << "SaverDir=" << locations.SaverDir << '\n'
        << "SettingsName=" << locations.SettingsName << '\n'
        << "SettingsFile=" << locations.SettingsFile << (settingsFileFound ? "" : "  (missing: all defaults)") << '\n'
        << "InstallDir=" << locations.InstallDir << '\n'
        << "TempImageBase=" << locations.TempImageBase << '\n';

    out << "\n[Settings]\n";
    for (const SettingField* field : FieldsInWriteOrder())
        out << field->Key << '=' << SettingText(record, *field) << '\n';
    out << "; never written\n";
    for (const SettingField& field : SettingFields())
        if (field.WriteOrder == 0) out << field.Key << '=' << SettingText(record, field) << '\n';

    out << "\n[Transitions]\n"
        << "Enabled=" << StyleRanges(record.TransitionSet) << '\n'
        << "Count=" << record.TransitionSet.Count() << '\n';

    for (const MediaSection& section : MediaSections()) {
        const MediaList& list = record.*section.List;
        out << "\n[" << section.Section << "] " << list.size() << (list.size() == 1 ? " entry\n" : " entries\n");
        for (const std::string& entry : list) out << entry << '\n';
    }
}

}  // namespace imagesaver
