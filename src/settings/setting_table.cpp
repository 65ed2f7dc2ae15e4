/*
 * Holds the settings table and the functions that walk it. Each row ties a section and key of the
 * file to a member pointer of SaverSettings, with a default in file form, a write position and the
 * Unused mark. Reading parses file text into a member through AssignSettingText, and writing turns
 * a member back into file text through SettingText. FieldsInWriteOrder gives the order in which
 * the writer emits keys. The SaverSettings constructor is defined here too: a fresh record gets
 * every default by running the same parser over the table's default strings, so each default must
 * parse as its member's type.
 */
#include "settings/setting_table.h"

#include <algorithm>
#include <array>

#include "base/overloaded.h"
#include "base/text.h"

namespace imagesaver {

namespace {

// Kept in the file for the saver-building tool; nothing here reads it.
constexpr bool kUnused = true;

// clang-format off
constexpr std::array kFields = std::to_array<SettingField>({
    {"Set", "StetchImage", &SaverSettings::StretchImage, "0", 1},
    {"Set", "RandomImage", &SaverSettings::RandomImage, "1", 2},
    {"Set", "AllowReverseTransition", &SaverSettings::AllowReverseTransition, "0", 3},
    {"Set", "ClearOldImage", &SaverSettings::ClearOldImage, "0", 4},
    {"Set", "ImageInterval", &SaverSettings::ImageInterval, "3", 8},
    {"Set", "BackgroundColor", &SaverSettings::BackgroundColor, "0", 9},
    {"Set", "PicturePath", &SaverSettings::PicturePath, "", 11, kUnused},
    {"Set", "PlayMusic", &SaverSettings::PlayMusic, "1", 5},
    {"Set", "RandomMusic", &SaverSettings::RandomMusic, "0", 6},
    {"Set", "LoopMusic", &SaverSettings::LoopMusic, "1", 7},
    {"Set", "MusicPath", &SaverSettings::MusicPath, "", 12, kUnused},
    {"Set", "EffectSpeed", &SaverSettings::EffectSpeed, "3", 10},
    {"Caption", "ForceHide", &SaverSettings::ForceHide, "0", 13},
    {"Caption", "Position", &SaverSettings::Position, "0", 14},
    {"Caption", "X", &SaverSettings::X, "10", 15},
    {"Caption", "Y", &SaverSettings::Y, "10", 16},
    {"Caption", "IncludeFilename", &SaverSettings::IncludeFilename, "1", 17},
    {"Caption", "Filepath", &SaverSettings::Filepath, "0", 18},
    {"Caption", "FileExt", &SaverSettings::FileExt, "0", 19},
    {"Caption", "IncludeAdditionalText", &SaverSettings::IncludeAdditionalText, "1", 20},
    {"Caption", "AddtionalText", &SaverSettings::AdditionalText, "", 21},
    {"Caption", "FontName", &SaverSettings::FontName, "MS Sans Serif", 22},
    {"Caption", "FontSize", &SaverSettings::FontSize, "9", 23},
    {"Caption", "FontColor", &SaverSettings::FontColor, "16777215", 24},
    {"Caption", "FontBold", &SaverSettings::FontBold, "0", 25},
    {"Caption", "FontItalic", &SaverSettings::FontItalic, "0", 26},
    {"Caption", "FontUnderline", &SaverSettings::FontUnderline, "0", 27},
    {"Caption", "FontStrikeout", &SaverSettings::FontStrikeout, "0", 28},
    {"Set", "MouseMove", &SaverSettings::MouseMove, "0", 29},
    {"Set", "MousePress", &SaverSettings::MousePress, "1", 30},
    {"Set", "KeyboardPress", &SaverSettings::KeyboardPress, "1", 31},
    {"Set", "ShowCursor", &SaverSettings::ShowCursor, "0", 32},
    {"Set", "FlashRandom", &SaverSettings::FlashRandom, "0", 33, kUnused},
    {"Set", "FlashSize", &SaverSettings::FlashSize, "0", 35, kUnused},
    {"Set", "FlashQuality", &SaverSettings::FlashQuality, "1", 36, kUnused},
    {"Set", "FlashColor", &SaverSettings::FlashColor, "0", 37, kUnused},
    {"Set", "FlashMute", &SaverSettings::FlashMute, "0", 34, kUnused},
    {"Set", "FlashStopTime", &SaverSettings::FlashStopTime, "10", 38, kUnused},
    {"Set", "FlashDownloadTime", &SaverSettings::FlashDownloadTime, "20", 39, kUnused},
    {"Set", "FlashPreview", &SaverSettings::FlashPreview, "1", 46, kUnused},
    {"Set", "VideoRandom", &SaverSettings::VideoRandom, "0", 40, kUnused},
    {"Set", "VideoSize", &SaverSettings::VideoSize, "0", 42, kUnused},
    {"Set", "VideoMute", &SaverSettings::VideoMute, "0", 41, kUnused},
    {"Set", "VideoDownloadTime", &SaverSettings::VideoDownloadTime, "20", 43, kUnused},
    {"Set", "VideoShowStatus", &SaverSettings::VideoShowStatus, "1", 44, kUnused},
    {"Set", "VideoPreview", &SaverSettings::VideoPreview, "0", 45, kUnused},
    {"Set", "WebRandom", &SaverSettings::WebRandom, "1", 47, kUnused},
    {"Set", "WebImage", &SaverSettings::WebImage, "1", 48, kUnused},
    {"Set", "WebSound", &SaverSettings::WebSound, "1", 49, kUnused},
    {"Set", "WebVideo", &SaverSettings::WebVideo, "1", 50, kUnused},
    {"Set", "WebScript", &SaverSettings::WebScript, "1", 51, kUnused},
    {"Set", "WebActiveX", &SaverSettings::WebActiveX, "1", 52, kUnused},
    {"Set", "WebOffline", &SaverSettings::WebOffline, "0", 53, kUnused},
    {"Set", "WebHideScrollBar", &SaverSettings::WebHideScrollBar, "1", 54, kUnused},
    {"Set", "WebFlatBorder", &SaverSettings::WebFlatBorder, "1", 55, kUnused},
    {"Set", "WebStopPopup", &SaverSettings::WebStopPopup, "1", 56, kUnused},
    {"Set", "WebInterval", &SaverSettings::WebInterval, "10", 57, kUnused},
    {"Set", "WebShowStatus", &SaverSettings::WebShowStatus, "1", 58, kUnused},
    {"Set", "ScrName", &SaverSettings::ScrName, "Screensaver Setting", 60},
    {"Set", "RandomPosition", &SaverSettings::RandomPosition, "0", 59},
    {"Set", "BuildName", &SaverSettings::BuildName, "", 61, kUnused},
    {"Set", "BuildAuthor", &SaverSettings::BuildAuthor, "", 62, kUnused},
    {"Set", "BuildWebsite", &SaverSettings::BuildWebsite, "http://", 63, kUnused},
    {"Set", "nagText", &SaverSettings::nagText, "", 64},
    {"Set", "IconFile", &SaverSettings::IconFile, "", 65, kUnused},
    {"Set", "ImageEncrypt", &SaverSettings::ImageEncrypt, "0", 66},
    {"Set", "HideBriskoText", &SaverSettings::HideBriskoText, "0", 67},
    {"Set", "Build_NotCreateIcons", &SaverSettings::Build_NotCreateIcons, "0", 68, kUnused},
    {"Set", "Build_DisableSetupPrompt", &SaverSettings::Build_DisableSetupPrompt, "0", 69, kUnused},
    {"Set", "Build_AddPassword", &SaverSettings::Build_AddPassword, "0", 70, kUnused},
    {"Set", "Build_AddNagWindow", &SaverSettings::Build_AddNagWindow, "0", 71, kUnused},
    {"Set", "NoUserSetting", &SaverSettings::NoUserSetting, "0", 72},
    {"Set", "Back_Mode_UseColor", &SaverSettings::Back_Mode_UseColor, "1", 73},
    {"Set", "Back_Image_UseTiled", &SaverSettings::Back_Image_UseTiled, "1", 74},
    {"Set", "Back_Image_Filename", &SaverSettings::Back_Image_Filename, "", 75},
    {"Set", "Back_Image_Path", &SaverSettings::Back_Image_Path, "", 76, kUnused},
    {"Set", "AllowNetworkPaths", &SaverSettings::AllowNetworkPaths, "0", 77},
    {"Set", "IncludeSubfolders", &SaverSettings::IncludeSubfolders, "0", 78},
    {"Caption", "Template", &SaverSettings::CaptionTemplate, "", 79},
    {"Set", "Author", &SaverSettings::Author, "", 0},
    {"Set", "Website", &SaverSettings::Website, "", 0},
    {"Set", "ScrEmail", &SaverSettings::ScrEmail, "", 0},
});
// clang-format on

}  // namespace

// The whole table, including the three rows with write order 0 (Author, Website, ScrEmail), which
// are read but never written.
std::span<const SettingField> SettingFields() { return kFields; }

// Collects pointers into the static table, so they stay valid for the program's life, and sorts
// them by WriteOrder. The result differs from table order: PlayMusic (5) comes before
// ImageInterval (8), although the table lists it after.
std::vector<const SettingField*> FieldsInWriteOrder()
{
    std::vector<const SettingField*> fields;
    // Rows with order 0 are skipped, so WriteSettings leaves the Author, Website and ScrEmail keys
    // as the file has them.
    for (const SettingField& field : kFields)
        if (field.WriteOrder > 0) fields.push_back(&field);
    // Each order from 1 to 79 appears exactly once among the written rows, so std::sort's lack of
    // stability cannot reorder rows that share an order.
    std::sort(fields.begin(), fields.end(),
              [](const SettingField* a, const SettingField* b) { return a->WriteOrder < b->WriteOrder; });
    return fields;
}

// Parses the text as a 32-bit integer once, then the member's type picks the rule. A non-number
// fails every numeric type and leaves the member as it was, while a string member takes any text.
bool AssignSettingText(SaverSettings& record, const SettingField& field, std::string_view text)
{
    auto number = ParseInt32(text);
    // Bools take any nonzero number as true, so "2" reads as true and is written back as "1". Each
    // comma expression assigns and then yields true, but only after the number has parsed.
    return std::visit(Overloaded{
                          [&](bool SaverSettings::*m) { return number && ((record.*m = *number != 0), true); },
                          [&](int32_t SaverSettings::*m) { return number && ((record.*m = *number), true); },
                          [&](uint8_t SaverSettings::*m) {
                              // A caption position outside 1..5 means no caption.
                              if (!number) return false;
                              // "3" stores 3, while "7" or "-1" parse but store 0 (no caption),
                              // and the call still reports success.
                              record.*m = (*number >= 1 && *number <= 5) ? static_cast<uint8_t>(*number) : 0;
                              return true;
                          },
                          [&](std::string SaverSettings::*m) { return (record.*m = std::string(text)), true; },
                      },
                      field.Member);
}

// Bools become "1" or "0", and both integer kinds become decimal. The uint8_t position is widened
// by std::to_string, so position 3 gives "3" rather than a control character. Strings are returned
// as stored.
std::string SettingText(const SaverSettings& record, const SettingField& field)
{
    return std::visit(Overloaded{
                          [&](bool SaverSettings::*m) { return std::string(record.*m ? "1" : "0"); },
                          [&](int32_t SaverSettings::*m) { return std::to_string(record.*m); },
                          [&](uint8_t SaverSettings::*m) { return std::to_string(record.*m); },
                          [&](std::string SaverSettings::*m) { return record.*m; },
                      },
                      field.Member);
}

// Defaults are kept in file form, so they go through the same parser as file text. The result is
// dropped because every default in the table parses as its member's type.
void ApplyDefault(SaverSettings& record, const SettingField& field) { AssignSettingText(record, field, field.Default); }

// TransitionSet has no row in the table, so it is set here from the standard set; the media lists
// start empty.
SaverSettings::SaverSettings() : TransitionSet(TransitionSet::Standard())
{
    // Runs over every row, the unused and unwritten ones included, so each table member has a
    // value before any file is read.
    for (const SettingField& field : kFields) ApplyDefault(*this, field);
}

}  // namespace imagesaver
