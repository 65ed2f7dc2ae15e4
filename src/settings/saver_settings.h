// The settings record: every option of a saver, named after its key in the
// settings file, and the five media lists. Two keys are misspelt in the file
// and kept so there ("StetchImage", "AddtionalText"); their fields are spelt
// right (StretchImage, AdditionalText), and the table maps one to the other. The keys, sections, types, defaults
// and write order live in one table (setting_table.h); a new record holds the
// defaults of that table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/transition_set.h"

namespace imagesaver {

using MediaList = std::vector<std::string>;

struct SaverSettings {
    SaverSettings();

    MediaList PictureList;
    bool StretchImage;
    bool RandomImage;
    bool AllowReverseTransition;
    bool ClearOldImage;
    int32_t ImageInterval;
    int32_t BackgroundColor;
    std::string PicturePath;
    MediaList MusicList;
    bool PlayMusic;
    bool RandomMusic;
    bool LoopMusic;
    std::string MusicPath;
    int32_t EffectSpeed;
    imagesaver::TransitionSet TransitionSet;
    bool ForceHide;
    uint8_t Position;  // 0 = no caption, 1..5 = caption placement
    int32_t X;
    int32_t Y;
    bool IncludeFilename;
    bool Filepath;
    bool FileExt;
    bool IncludeAdditionalText;
    std::string AdditionalText;
    std::string FontName;
    int32_t FontSize;
    int32_t FontColor;
    bool FontBold;
    bool FontItalic;
    bool FontUnderline;
    bool FontStrikeout;
    bool MouseMove;
    bool MousePress;
    bool KeyboardPress;
    bool ShowCursor;
    MediaList FlashList;
    bool FlashRandom;
    int32_t FlashSize;
    int32_t FlashQuality;
    int32_t FlashColor;
    bool FlashMute;
    int32_t FlashStopTime;
    int32_t FlashDownloadTime;
    bool FlashPreview;
    MediaList VideoList;
    bool VideoRandom;
    int32_t VideoSize;
    bool VideoMute;
    int32_t VideoDownloadTime;
    bool VideoShowStatus;
    bool VideoPreview;
    MediaList WebList;
    bool WebRandom;
    bool WebImage;
    bool WebSound;
    bool WebVideo;
    bool WebScript;
    bool WebActiveX;
    bool WebOffline;
    bool WebHideScrollBar;
    bool WebFlatBorder;
    bool WebStopPopup;
    int32_t WebInterval;
    bool WebShowStatus;
    std::string ScrName;
    bool RandomPosition;
    std::string BuildName;
    std::string BuildAuthor;
    std::string BuildWebsite;
    std::string nagText;
    std::string IconFile;
    bool ImageEncrypt;
    bool HideBriskoText;
    bool Build_NotCreateIcons;
    bool Build_DisableSetupPrompt;
    bool Build_AddPassword;
    bool Build_AddNagWindow;
    bool NoUserSetting;
    bool Back_Mode_UseColor;
    bool Back_Image_UseTiled;
    std::string Back_Image_Filename;
    std::string Back_Image_Path;
    // Media entries on a network share ("\\server\share\...") are used;
    // off, they are never looked at, so a settings file alone cannot make the
    // saver contact a host.
    bool AllowNetworkPaths;
    // A folder entry of [Pictures] takes the pictures of every folder below it too.
    bool IncludeSubfolders;
    // The caption's text from fields of each picture ("{date} · {place}");
    // empty: the file-name and additional-text rules above.
    std::string CaptionTemplate;
    std::string Author;
    std::string Website;
    std::string ScrEmail;
};

}  // namespace imagesaver
