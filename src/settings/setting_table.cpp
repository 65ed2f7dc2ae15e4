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
    {"Set", "StetchImage", &TSaverSetting::StetchImage, "0", 1},
    {"Set", "RandomImage", &TSaverSetting::RandomImage, "1", 2},
    {"Set", "AllowReverseTransition", &TSaverSetting::AllowReverseTransition, "0", 3},
    {"Set", "ClearOldImage", &TSaverSetting::ClearOldImage, "0", 4},
    {"Set", "ImageInterval", &TSaverSetting::ImageInterval, "3", 8},
    {"Set", "BackgroundColor", &TSaverSetting::BackgroundColor, "0", 9},
    {"Set", "PicturePath", &TSaverSetting::PicturePath, "", 11, kUnused},
    {"Set", "PlayMusic", &TSaverSetting::PlayMusic, "1", 5},
    {"Set", "RandomMusic", &TSaverSetting::RandomMusic, "0", 6},
    {"Set", "LoopMusic", &TSaverSetting::LoopMusic, "1", 7},
    {"Set", "MusicPath", &TSaverSetting::MusicPath, "", 12, kUnused},
    {"Set", "EffectSpeed", &TSaverSetting::EffectSpeed, "3", 10},
    {"Caption", "ForceHide", &TSaverSetting::ForceHide, "0", 13},
    {"Caption", "Position", &TSaverSetting::Position, "0", 14},
    {"Caption", "X", &TSaverSetting::X, "10", 15},
    {"Caption", "Y", &TSaverSetting::Y, "10", 16},
    {"Caption", "IncludeFilename", &TSaverSetting::IncludeFilename, "1", 17},
    {"Caption", "Filepath", &TSaverSetting::Filepath, "0", 18},
    {"Caption", "FileExt", &TSaverSetting::FileExt, "0", 19},
    {"Caption", "IncludeAdditionalText", &TSaverSetting::IncludeAdditionalText, "1", 20},
    {"Caption", "AddtionalText", &TSaverSetting::AddtionalText, "", 21},
    {"Caption", "FontName", &TSaverSetting::FontName, "MS Sans Serif", 22},
    {"Caption", "FontSize", &TSaverSetting::FontSize, "9", 23},
    {"Caption", "FontColor", &TSaverSetting::FontColor, "16777215", 24},
    {"Caption", "FontBold", &TSaverSetting::FontBold, "0", 25},
    {"Caption", "FontItalic", &TSaverSetting::FontItalic, "0", 26},
    {"Caption", "FontUnderline", &TSaverSetting::FontUnderline, "0", 27},
    {"Caption", "FontStrikeout", &TSaverSetting::FontStrikeout, "0", 28},
    {"Set", "MouseMove", &TSaverSetting::MouseMove, "0", 29},
    {"Set", "MousePress", &TSaverSetting::MousePress, "1", 30},
    {"Set", "KeyboardPress", &TSaverSetting::KeyboardPress, "1", 31},
    {"Set", "ShowCursor", &TSaverSetting::ShowCursor, "0", 32},
    {"Set", "FlashRandom", &TSaverSetting::FlashRandom, "0", 33, kUnused},
    {"Set", "FlashSize", &TSaverSetting::FlashSize, "0", 35, kUnused},
    {"Set", "FlashQuality", &TSaverSetting::FlashQuality, "1", 36, kUnused},
    {"Set", "FlashColor", &TSaverSetting::FlashColor, "0", 37, kUnused},
    {"Set", "FlashMute", &TSaverSetting::FlashMute, "0", 34, kUnused},
    {"Set", "FlashStopTime", &TSaverSetting::FlashStopTime, "10", 38, kUnused},
    {"Set", "FlashDownloadTime", &TSaverSetting::FlashDownloadTime, "20", 39, kUnused},
    {"Set", "FlashPreview", &TSaverSetting::FlashPreview, "1", 46, kUnused},
    {"Set", "VideoRandom", &TSaverSetting::VideoRandom, "0", 40, kUnused},
    {"Set", "VideoSize", &TSaverSetting::VideoSize, "0", 42, kUnused},
    {"Set", "VideoMute", &TSaverSetting::VideoMute, "0", 41, kUnused},
    {"Set", "VideoDownloadTime", &TSaverSetting::VideoDownloadTime, "20", 43, kUnused},
    {"Set", "VideoShowStatus", &TSaverSetting::VideoShowStatus, "1", 44, kUnused},
    {"Set", "VideoPreview", &TSaverSetting::VideoPreview, "0", 45, kUnused},
    {"Set", "WebRandom", &TSaverSetting::WebRandom, "1", 47, kUnused},
    {"Set", "WebImage", &TSaverSetting::WebImage, "1", 48, kUnused},
    {"Set", "WebSound", &TSaverSetting::WebSound, "1", 49, kUnused},
    {"Set", "WebVideo", &TSaverSetting::WebVideo, "1", 50, kUnused},
    {"Set", "WebScript", &TSaverSetting::WebScript, "1", 51, kUnused},
    {"Set", "WebActiveX", &TSaverSetting::WebActiveX, "1", 52, kUnused},
    {"Set", "WebOffline", &TSaverSetting::WebOffline, "0", 53, kUnused},
    {"Set", "WebHideScrollBar", &TSaverSetting::WebHideScrollBar, "1", 54, kUnused},
    {"Set", "WebFlatBorder", &TSaverSetting::WebFlatBorder, "1", 55, kUnused},
    {"Set", "WebStopPopup", &TSaverSetting::WebStopPopup, "1", 56, kUnused},
    {"Set", "WebInterval", &TSaverSetting::WebInterval, "10", 57, kUnused},
    {"Set", "WebShowStatus", &TSaverSetting::WebShowStatus, "1", 58, kUnused},
    {"Set", "ScrName", &TSaverSetting::ScrName, "Screensaver Setting", 60},
    {"Set", "RandomPosition", &TSaverSetting::RandomPosition, "0", 59},
    {"Set", "BuildName", &TSaverSetting::BuildName, "", 61, kUnused},
    {"Set", "BuildAuthor", &TSaverSetting::BuildAuthor, "", 62, kUnused},
    {"Set", "BuildWebsite", &TSaverSetting::BuildWebsite, "http://", 63, kUnused},
    {"Set", "nagText", &TSaverSetting::nagText, "", 64},
    {"Set", "IconFile", &TSaverSetting::IconFile, "", 65, kUnused},
    {"Set", "ImageEncrypt", &TSaverSetting::ImageEncrypt, "0", 66},
    {"Set", "HideBriskoText", &TSaverSetting::HideBriskoText, "0", 67},
    {"Set", "Build_NotCreateIcons", &TSaverSetting::Build_NotCreateIcons, "0", 68, kUnused},
    {"Set", "Build_DisableSetupPrompt", &TSaverSetting::Build_DisableSetupPrompt, "0", 69, kUnused},
    {"Set", "Build_AddPassword", &TSaverSetting::Build_AddPassword, "0", 70, kUnused},
    {"Set", "Build_AddNagWindow", &TSaverSetting::Build_AddNagWindow, "0", 71, kUnused},
    {"Set", "NoUserSetting", &TSaverSetting::NoUserSetting, "0", 72},
    {"Set", "Back_Mode_UseColor", &TSaverSetting::Back_Mode_UseColor, "1", 73},
    {"Set", "Back_Image_UseTiled", &TSaverSetting::Back_Image_UseTiled, "1", 74},
    {"Set", "Back_Image_Filename", &TSaverSetting::Back_Image_Filename, "", 75},
    {"Set", "Back_Image_Path", &TSaverSetting::Back_Image_Path, "", 76, kUnused},
    {"Set", "Author", &TSaverSetting::Author, "", 0},
    {"Set", "Website", &TSaverSetting::Website, "", 0},
    {"Set", "ScrEmail", &TSaverSetting::ScrEmail, "", 0},
});
// clang-format on

}  // namespace

std::span<const SettingField> SettingFields() { return kFields; }

std::vector<const SettingField*> FieldsInWriteOrder()
{
    std::vector<const SettingField*> fields;
    for (const SettingField& field : kFields)
        if (field.WriteOrder > 0) fields.push_back(&field);
    std::sort(fields.begin(), fields.end(),
              [](const SettingField* a, const SettingField* b) { return a->WriteOrder < b->WriteOrder; });
    return fields;
}

bool AssignSettingText(TSaverSetting& record, const SettingField& field, std::string_view text)
{
    auto number = ParseInt32(text);
    return std::visit(Overloaded{
                          [&](bool TSaverSetting::*m) { return number && ((record.*m = *number != 0), true); },
                          [&](int32_t TSaverSetting::*m) { return number && ((record.*m = *number), true); },
                          [&](uint8_t TSaverSetting::*m) {
                              // A caption position outside 1..5 means no caption.
                              if (!number) return false;
                              record.*m = (*number >= 1 && *number <= 5) ? static_cast<uint8_t>(*number) : 0;
                              return true;
                          },
                          [&](std::string TSaverSetting::*m) { return (record.*m = std::string(text)), true; },
                      },
                      field.Member);
}

std::string SettingText(const TSaverSetting& record, const SettingField& field)
{
    return std::visit(Overloaded{
                          [&](bool TSaverSetting::*m) { return std::string(record.*m ? "1" : "0"); },
                          [&](int32_t TSaverSetting::*m) { return std::to_string(record.*m); },
                          [&](uint8_t TSaverSetting::*m) { return std::to_string(record.*m); },
                          [&](std::string TSaverSetting::*m) { return record.*m; },
                      },
                      field.Member);
}

void ApplyDefault(TSaverSetting& record, const SettingField& field) { AssignSettingText(record, field, field.Default); }

TSaverSetting::TSaverSetting() : TransitionSet(TransitionSet::Standard())
{
    for (const SettingField& field : kFields) ApplyDefault(*this, field);
}

}  // namespace imagesaver
