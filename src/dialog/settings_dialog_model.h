// The settings dialog as data: everything the dialog decides (texts, hints,
// what is visible, enabled and checked, the pages, the number boxes' ranges)
// and what OK writes. The platform's dialog only binds its controls to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_system.h"
#include "settings/media_entries.h"
#include "settings/saver_settings.h"

namespace imagesaver {

// A number box: its value stays within [Min, Max].
struct NumberBox {
    int32_t Min, Max, Value;
    void Set(int32_t value);
    // Typed text, read when the box loses the focus: not a number reads as Min.
    void SetText(const std::string& text);
};

struct CheckBox {
    bool Visible = true, Enabled = true, Checked = false;
};

// A label that may be a link: a click hands Hint to the system's shell.
struct LinkLabel {
    std::string Text, Hint;
    bool IsLink = false;
    bool Visible = true;
    int32_t Top = 0;
};

class SettingsDialogModel {
public:
    // The pages in the order of their tabs.
    static constexpr int kPageOptions = 0, kPagePictures = 1, kPageExit = 2, kPageReadme = 3, kPageCount = 4;
    static constexpr int32_t kAuthorTop = 48, kWebsiteTop = 63;
    static constexpr size_t kLinkTextLength = 100;
    // The maker's address, shown at the foot of the dialog unless HideBriskoText.
    static constexpr const char* kMakerAddress = "imagesaver.invalid";

    // Fill: fills the controls from the record, the installation's read-me
    // text (nothing when "readme.txt" is missing) and the [Pictures] entries
    // as the settings file holds them.
    void Fill(const SaverSettings& settings, const std::optional<std::string>& readme,
              std::vector<MediaEntry> pictures = {});
    // A click on any of the four exit-condition check boxes.
    void ShowCursorCheckClick();
    // OK, before writing: the controls copied into the record. What OK writes
    // to [Pictures] is Pictures, whole.
    void ApplyTo(SaverSettings& settings) const;

    // The Pictures page. Adds a folder (a separator of `style` is added when
    // it lacks one) or a file, typed, pasted (blanks and one pair of quotes
    // around it are dropped) or picked, at the end of the list, switched on,
    // and selects it. A path listed already (letter case ignored, as the
    // settings file matches keys) is selected, not added again. False, and
    // nothing changes, for an empty path or one no settings key can name.
    bool AddPicture(std::string_view path, bool isFolder, PathStyle style);
    // Removes the selected entry; the one after it (or else before it) is selected.
    void RemoveSelectedPicture();
    // Switches entry `index` on or off, with every entry of the same key:
    // the show reads a repeated key's value from its first line.
    void SetPictureOn(size_t index, bool on);

    // Pages.
    int ActivePage = kPageOptions;
    std::array<bool, kPageCount> TabVisible{true, true, true, true};
    // Title block and links.
    std::string TitleText;
    LinkLabel AuthorLabel{"", "", false, true, kAuthorTop};
    LinkLabel WebsiteLabel{"", "", true, true, kWebsiteTop};
    LinkLabel TextWebsite{kMakerAddress, std::string("http://") + kMakerAddress, true, true, 308};
    bool TextbriskoVisible = true;
    bool CaptionLabelVisible = true;
    std::string MemoText;
    // Options.
    bool OriginalRadio = true, StretchRadio = false;
    bool NormalizeRadio = true, RandomizeRadio = false;
    int32_t BackgroundColor = 0;
    NumberBox IntervalEdit{1, 1000, 1};
    NumberBox SpeedEdit{1, 5, 1};
    CheckBox PlayMusicCheck, CaptionCheck;
    // Media entries on network shares used (AllowNetworkPaths); off unless the user turns it on.
    CheckBox NetworkPathsCheck;
    // The caption template ([Caption] Template), as typed.
    std::string CaptionTemplateText;
    // Pictures: the entries in the order OK writes them, the selected one (or
    // none), and whether a folder takes its subfolders' pictures.
    std::vector<MediaEntry> Pictures;
    std::optional<size_t> SelectedPicture;
    CheckBox SubfoldersCheck;
    // Exit conditions.
    CheckBox MouseMoveCheck, MousePressCheck, KeyboardCheck, ShowCursorCheck;
    bool AlertVisible = false;
    uint32_t HintDelay = 500;

private:
    void ShowLinks(const SaverSettings& settings);
};

// What a click on a link hands to the system's shell: the hint when it is a
// web or e-mail address ("http://", "https://", "mailto:", any letter case);
// nothing otherwise, so a settings file cannot make a click run a program.
std::optional<std::string> LinkTarget(const std::string& hint);

}  // namespace imagesaver
