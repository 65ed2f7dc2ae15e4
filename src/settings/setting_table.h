// The one table of the settings record: the section and key of every field,
// the field it feeds, its default as the file would store it, its place in
// the write order (0: never written) and whether anything reads it. Reading,
// writing and the diagnostic tool all walk this table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/saver_settings.h"

namespace imagesaver {

using SettingMember = std::variant<bool SaverSettings::*, int32_t SaverSettings::*, uint8_t SaverSettings::*,
                                   std::string SaverSettings::*>;

struct SettingField {
    std::string_view Section;
    std::string_view Key;
    SettingMember Member;  // bool, int, the caption position (uint8_t) or string
    std::string_view Default;
    int WriteOrder;
    // Kept and written back for the saver-building tool (the Flash, Video
    // and Web pages and the build options), but neither the show nor the
    // dialog reads it.
    bool Unused = false;
};

// Every stored field, in the record's declaration order.
std::span<const SettingField> SettingFields();
// The written fields, in write order.
std::vector<const SettingField*> FieldsInWriteOrder();

// Stores `text` (as read from the file) into the field; false, with the
// field untouched, when the text is not a value of the field's type.
bool AssignSettingText(SaverSettings& record, const SettingField& field, std::string_view text);
// The field's value as the file stores it: bools "1"/"0", numbers in decimal.
std::string SettingText(const SaverSettings& record, const SettingField& field);
void ApplyDefault(SaverSettings& record, const SettingField& field);

}  // namespace imagesaver
