/*
 * Holds the dialog's state as plain fields and moves it between a SaverSettings record and those
 * fields. Fill loads a record, the read-me text and the picture entries, then derives dependent
 * states through ShowCursorCheckClick and ShowLinks; ApplyTo copies the controls back. The
 * Pictures-page calls edit Pictures and SelectedPicture together, keeping the selection an index
 * into the list or empty.
 */
#include "dialog/settings_dialog_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/files/paths.h"
#include "base/text.h"

namespace imagesaver {

// Out-of-range values go to the nearer end: in IntervalEdit's [1, 1000], Set(0) gives 1 and
// Set(5000) gives 1000.
void NumberBox::Set(int32_t value) { Value = std::clamp(value, Min, Max); }

void NumberBox::SetText(const std::string& text)
{
    size_t begin = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return Set(Min);
    if (text[begin] == '+') ++begin;
    int64_t value = 0;
    // Parsed as 64 bits so values past the int32 range still parse and are clamped below. The
    // parse must reach the trimmed end, so "12x" reads as Min.
    const auto [last, error] = std::from_chars(text.data() + begin, text.data() + end + 1, value);
    // A number too long even for 64 bits goes to the end its sign points at: a huge negative gives
    // Min, any other gives Max.
    if (error == std::errc::result_out_of_range) return Set(text[begin] == '-' ? Min : Max);
    if (error != std::errc() || last != text.data() + end + 1) return Set(Min);
    Set(static_cast<int32_t>(std::clamp<int64_t>(value, Min, Max)));
}

std::optional<std::string> LinkTarget(const std::string& hint)
{
    // A bare scheme such as "mailto:" is refused, since the hint must be longer than the scheme.
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(hint, scheme) && hint.size() > std::string_view(scheme).size()) return hint;
    return std::nullopt;
}

void SettingsDialogModel::Fill(const SaverSettings& s, const std::optional<std::string>& readme,
                               std::vector<MediaEntry> pictures)
{
    ActivePage = kPageOptions;
    Pictures = std::move(pictures);
    SelectedPicture = Pictures.empty() ? std::nullopt : std::optional<size_t>(0);
    SubfoldersCheck.Checked = s.IncludeSubfolders;
    AuthorLabel.Text = s.Author;
    WebsiteLabel.Text = s.Website;
    TitleText = s.ScrName;
    if (readme) MemoText = *readme;
    OriginalRadio = !s.StretchImage;
    StretchRadio = s.StretchImage;
    NormalizeRadio = !s.RandomImage;
    RandomizeRadio = s.RandomImage;
    BackgroundColor = s.BackgroundColor;
    IntervalEdit.Set(s.ImageInterval);
    SpeedEdit.Set(s.EffectSpeed);
    PlayMusicCheck.Visible = !s.MusicList.empty();
    CaptionCheck.Visible = s.Position != 0;
    // A hidden check box keeps its earlier Checked value, which ApplyTo still writes back.
    if (CaptionCheck.Visible) CaptionCheck.Checked = !s.ForceHide;
    if (PlayMusicCheck.Visible) PlayMusicCheck.Checked = s.PlayMusic;
    NetworkPathsCheck.Checked = s.AllowNetworkPaths;
    CaptionTemplateText = s.CaptionTemplate;
    MouseMoveCheck.Checked = s.MouseMove;
    MousePressCheck.Checked = s.MousePress;
    KeyboardCheck.Checked = s.KeyboardPress;
    ShowCursorCheck.Checked = s.ShowCursor;
    // Run after the four exit checks are loaded, so their enabled states and the alert match them.
    ShowCursorCheckClick();
    TextWebsite.Visible = TextbriskoVisible = !s.HideBriskoText;
    // Only the read-me page is left, and it opens first; without read-me text its tab is hidden
    // too.
    if (s.NoUserSetting) {
        TabVisible[kPageOptions] = TabVisible[kPagePictures] = TabVisible[kPageExit] = false;
        if (MemoText.empty()) TabVisible[kPageReadme] = false;
        ActivePage = kPageReadme;
    }
    HintDelay = 100;
    CaptionLabelVisible = !s.HideBriskoText;
    ShowLinks(s);
}

void SettingsDialogModel::ShowLinks(const SaverSettings& s)
{
    static const std::string kHttp = "http://";
    WebsiteLabel.Hint = WebsiteLabel.Text;
    if (StartsWithNoCase(WebsiteLabel.Text, kHttp))
        WebsiteLabel.Text = WebsiteLabel.Text.substr(kHttp.size(), kLinkTextLength);
    // With both an e-mail and a website the author's name becomes the mail link; with only an
    // e-mail the website label shows and links it; with neither, the author label moves up into
    // the website row.
    if (!s.ScrEmail.empty() && !s.Website.empty()) {
        AuthorLabel.IsLink = true;
        AuthorLabel.Hint = "mailto:" + s.ScrEmail;
    } else if (!s.ScrEmail.empty()) {
        WebsiteLabel.Hint = "mailto:" + s.ScrEmail;
        WebsiteLabel.Text = s.ScrEmail;
    } else if (s.Website.empty()) {
        AuthorLabel.Top = kWebsiteTop;
    }
}

void SettingsDialogModel::ShowCursorCheckClick()
{
    // The alert shows when the keyboard check is off and no mouse condition is left, either
    // disabled by the shown cursor or both unchecked.
    MouseMoveCheck.Enabled = MousePressCheck.Enabled = !ShowCursorCheck.Checked;
    AlertVisible =
        !KeyboardCheck.Checked && (ShowCursorCheck.Checked || (!MousePressCheck.Checked && !MouseMoveCheck.Checked));
}

void SettingsDialogModel::ApplyTo(SaverSettings& s) const
{
    s.MouseMove = MouseMoveCheck.Checked;
    s.MousePress = MousePressCheck.Checked;
    s.KeyboardPress = KeyboardCheck.Checked;
    s.ShowCursor = ShowCursorCheck.Checked;
    s.BackgroundColor = BackgroundColor;
    s.ImageInterval = IntervalEdit.Value;
    s.StretchImage = StretchRadio;
    s.RandomImage = RandomizeRadio;
    s.EffectSpeed = SpeedEdit.Value;
    s.PlayMusic = PlayMusicCheck.Checked;
    s.ForceHide = !CaptionCheck.Checked;
    s.AllowNetworkPaths = NetworkPathsCheck.Checked;
    s.CaptionTemplate = CaptionTemplateText;
    s.IncludeSubfolders = SubfoldersCheck.Checked;
}

namespace {

// The path as typed or pasted: blanks around it and one pair of double quotes
// (as a copied path comes) dropped.
std::string_view Unquoted(std::string_view path)
{
    auto trim = [](std::string_view text) {
        const size_t begin = text.find_first_not_of(" \t");
        if (begin == std::string_view::npos) return std::string_view();
        return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    };
    path = trim(path);
    // One pair of quotes is removed and the inside trimmed again: `  " C:\a "  ` becomes `C:\a`.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = trim(path.substr(1, path.size() - 2));
    return path;
}

}  // namespace

bool SettingsDialogModel::AddPicture(std::string_view typed, bool isFolder, PathStyle style)
{
    const std::string_view unquoted = Unquoted(typed);
    if (unquoted.empty()) return false;
    // The separator is added before the key check and the duplicate search, so a folder typed with
    // or without it matches one entry.
    const std::string path = isFolder ? WithTrailingSeparator(std::string(unquoted), style) : std::string(unquoted);
    if (!MediaKeyOf(path)) return false;
    const auto same = [&](const MediaEntry& entry) { return EqualNoCase(entry.Path, path); };
    const auto listed = std::find_if(Pictures.begin(), Pictures.end(), same);
    if (listed == Pictures.end()) {
        Pictures.push_back({path, true});
        SelectedPicture = Pictures.size() - 1;
    } else {
        SelectedPicture = static_cast<size_t>(listed - Pictures.begin());
    }
    return true;
}

void SettingsDialogModel::RemoveSelectedPicture()
{
    if (!SelectedPicture || *SelectedPicture >= Pictures.size()) return;
    Pictures.erase(Pictures.begin() + static_cast<ptrdiff_t>(*SelectedPicture));
    // Removing entry 2 of 3 selects entry 1; removing entry 0 keeps index 0, now the former entry
    // 1.
    if (Pictures.empty())
        SelectedPicture.reset();
    else
        SelectedPicture = std::min(*SelectedPicture, Pictures.size() - 1);
}

void SettingsDialogModel::SetPictureOn(size_t index, bool on)
{
    if (index >= Pictures.size()) return;
    const std::string path = Pictures[index].Path;
    // Every entry whose path matches, letter case ignored, gets the same On, the chosen one
    // included.
    for (MediaEntry& entry : Pictures)
        if (EqualNoCase(entry.Path, path)) entry.On = on;
}

}  // namespace imagesaver
