// The settings dialog's decisions: links, visibility, the number boxes, the
// exit-condition alert, the pages, the picture list, and what OK writes.
#include "dialog/settings_dialog_model.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// Tests SettingsDialogModel with no window. Fill loads a SaverSettings, plus an optional readme
// text or picture list, into plain control states. A test then changes those controls or calls
// their handlers, and ApplyTo writes the controls back into a SaverSettings. Shown and
// WithPictures build a filled model; WithPictures uses default settings with a given picture list.
// Most tests are tables of cases, each checked against a freshly filled model.
SettingsDialogModel Shown(const SaverSettings& s, std::optional<std::string> readme = std::nullopt)
{
    SettingsDialogModel m;
    m.Fill(s, readme);
    return m;
}

TEST(ConfigModel, Links)
{
    // The expected label is 100 'w's. So the scheme is dropped whatever its letter case, and the
    // text is cut at 100 characters, while the hint keeps the whole address.
    const std::string long_site = "HtTp://" + std::string(120, 'w');
    struct Case {
        std::string website, email;
        std::string webText, webHint;
        bool authorLink;
        std::string authorHint;
        // In these cases the author line sits at 48 whenever a website or an email is given, and
        // at 63 when both are empty. The author becomes a mailto link only when both are present.
        int32_t authorTop;
    } cases[] = {
        {"http://pics.example", "", "pics.example", "http://pics.example", false, "", 48},
        {"HTTP://Pics.Example", "", "Pics.Example", "HTTP://Pics.Example", false, "", 48},
        {"www.pics.example", "", "www.pics.example", "www.pics.example", false, "", 48},
        {long_site, "", std::string(100, 'w'), long_site, false, "", 48},
        {"", "me@pics.example", "me@pics.example", "mailto:me@pics.example", false, "", 48},
        {"http://pics.example", "me@pics.example", "pics.example", "http://pics.example", true,
         "mailto:me@pics.example", 48},
        {"", "", "", "", false, "", 63},
    };
    for (const Case& c : cases) {
        SaverSettings s;
        s.Author = "Ann";
        s.Website = c.website;
        s.ScrEmail = c.email;
        const SettingsDialogModel m = Shown(s);
        EXPECT_EQ(m.WebsiteLabel.Text, c.webText) << c.website << "|" << c.email;
        EXPECT_EQ(m.WebsiteLabel.Hint, c.webHint) << c.website << "|" << c.email;
        EXPECT_EQ(m.AuthorLabel.IsLink, c.authorLink) << c.website << "|" << c.email;
        // The author hint is checked only for links, since a plain label's hint is not specified.
        if (c.authorLink) {
            EXPECT_EQ(m.AuthorLabel.Hint, c.authorHint);
        }
        EXPECT_EQ(m.AuthorLabel.Top, c.authorTop) << c.website << "|" << c.email;
        EXPECT_EQ(m.AuthorLabel.Text, "Ann");
    }
}

TEST(ConfigModel, OnlyWebAndMailAddressesAreOpened)
{
    EXPECT_EQ(LinkTarget("http://pics.example"), "http://pics.example");
    EXPECT_EQ(LinkTarget("HTTPS://pics.example/a"), "HTTPS://pics.example/a");
    EXPECT_EQ(LinkTarget("mailto:me@pics.example"), "mailto:me@pics.example");
    for (const char* refused :
         {"C:\\Windows\\System32\\calc.exe", "file:///C:/x.exe", "www.pics.example", "", "http://"})
        EXPECT_EQ(LinkTarget(refused), std::nullopt) << refused;
}

TEST(ConfigModel, HiddenChecksSaveTheirUncheckedState)
{
    SaverSettings s;
    // An empty music list hides the music check, and Position 0 hides the caption check. ApplyTo
    // still saves them as unchecked: PlayMusic false and ForceHide true.
    s.MusicList.clear();
    s.PlayMusic = true;
    s.Position = 0;
    s.ForceHide = false;
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.PlayMusicCheck.Visible);
    EXPECT_FALSE(m.CaptionCheck.Visible);
    m.ApplyTo(s);
    EXPECT_FALSE(s.PlayMusic);
    EXPECT_TRUE(s.ForceHide);

    // With a song and a nonzero Position both checks show. The caption check appears checked when
    // ForceHide is false.
    s.MusicList = {"C:\\a.mp3"};
    s.PlayMusic = true;
    s.Position = 3;
    s.ForceHide = false;
    m = Shown(s);
    EXPECT_TRUE(m.PlayMusicCheck.Visible && m.PlayMusicCheck.Checked);
    EXPECT_TRUE(m.CaptionCheck.Visible && m.CaptionCheck.Checked);
}

TEST(ConfigModel, NumberBoxesKeepTheirRange)
{
    SaverSettings s;
    // Out-of-range stored values are clamped on Fill, 5000 to 1000 and 0 to 1, and ApplyTo saves
    // the clamped values.
    s.ImageInterval = 5000;
    s.EffectSpeed = 0;
    SettingsDialogModel m = Shown(s);
    EXPECT_EQ(m.IntervalEdit.Value, 1000);
    EXPECT_EQ(m.SpeedEdit.Value, 1);
    m.ApplyTo(s);
    EXPECT_EQ(s.ImageInterval, 1000);
    EXPECT_EQ(s.EffectSpeed, 1);

    struct Typed {
        const char* text;
        int32_t value;
    } typed[] = {{"12", 12}, {" 7 ", 7}, {"0", 1}, {"-3", 1}, {"99999999999", 1000}, {"abc", 1}, {"", 1}, {"5x", 1}};
    for (const Typed& t : typed) {
        m.IntervalEdit.SetText(t.text);
        EXPECT_EQ(m.IntervalEdit.Value, t.value) << t.text;
    }
}

TEST(ConfigModel, ExitConditionsAndTheAlert)
{
    // In these cases the alert shows when the keyboard is off and either both mouse conditions are
    // off or the cursor is shown. Showing the cursor disables both mouse checks.
    struct Case {
        bool move, press, keyboard, cursor;
        bool alert, mouseEnabled;
    } cases[] = {
        {false, false, false, false, true, true}, {false, false, true, false, false, true},
        {true, false, false, false, false, true}, {false, true, false, false, false, true},
        {true, true, false, true, true, false},   {true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SaverSettings s;
        s.MouseMove = c.move;
        s.MousePress = c.press;
        s.KeyboardPress = c.keyboard;
        s.ShowCursor = c.cursor;
        SettingsDialogModel m = Shown(s);
        EXPECT_EQ(m.AlertVisible, c.alert) << c.move << c.press << c.keyboard << c.cursor;
        EXPECT_EQ(m.MouseMoveCheck.Enabled, c.mouseEnabled);
        EXPECT_EQ(m.MousePressCheck.Enabled, c.mouseEnabled);
        // Disabled boxes keep and save their state.
        SaverSettings saved;
        // Disabled checks keep their Checked state, and ApplyTo saves it.
        m.ApplyTo(saved);
        EXPECT_EQ(saved.MouseMove, c.move);
        EXPECT_EQ(saved.MousePress, c.press);
    }
    SaverSettings s;
    s.KeyboardPress = false;
    s.MouseMove = true;
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.AlertVisible);
    // The click handler recomputes from the new check state. The mouse checks become disabled but
    // stay checked, and with the keyboard off the alert appears.
    m.ShowCursorCheck.Checked = true;
    m.ShowCursorCheckClick();
    EXPECT_TRUE(m.AlertVisible);
    EXPECT_FALSE(m.MouseMoveCheck.Enabled);
    EXPECT_TRUE(m.MouseMoveCheck.Checked);
}

TEST(ConfigModel, PagesAndTheMakersLines)
{
    SaverSettings s;
    s.NoUserSetting = true;
    SettingsDialogModel m = Shown(s);
    // NoUserSetting hides all four tabs and opens the readme page. With a readme text, only the
    // fourth tab shows, and the memo holds that text.
    EXPECT_EQ(m.TabVisible, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(m.ActivePage, SettingsDialogModel::kPageReadme);
    m = Shown(s, "Read me first.");
    EXPECT_EQ(m.TabVisible, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(m.MemoText, "Read me first.");

    s.NoUserSetting = false;
    s.HideBriskoText = true;
    m = Shown(s);
    EXPECT_EQ(m.ActivePage, SettingsDialogModel::kPageOptions);
    // HideBriskoText hides the website line, the brisko line and the caption label together.
    EXPECT_FALSE(m.TextWebsite.Visible || m.TextbriskoVisible || m.CaptionLabelVisible);
    s.HideBriskoText = false;
    m = Shown(s);
    EXPECT_TRUE(m.TextWebsite.Visible && m.TextbriskoVisible && m.CaptionLabelVisible);
    EXPECT_EQ(m.HintDelay, 100u);
}

TEST(ConfigModel, OkWritesTheControls)
{
    SaverSettings s;
    s.StretchImage = false;
    s.RandomImage = true;
    s.BackgroundColor = 0x123456;
    SettingsDialogModel m = Shown(s);
    // StretchImage false selects the Original radio, and RandomImage true selects Randomize.
    EXPECT_TRUE(m.OriginalRadio && !m.StretchRadio && m.RandomizeRadio && !m.NormalizeRadio);
    m.StretchRadio = true;
    m.OriginalRadio = false;
    m.BackgroundColor = 0xFF;
    m.SpeedEdit.Set(4);
    m.CaptionTemplateText = "{date} · {place}";
    // ApplyTo maps the radios back and copies the colour, the speed box's value and the caption
    // template. The middle dot in the template survives the round trip.
    m.ApplyTo(s);
    EXPECT_TRUE(s.StretchImage);
    EXPECT_TRUE(s.RandomImage);
    EXPECT_EQ(s.BackgroundColor, 0xFF);
    EXPECT_EQ(s.EffectSpeed, 4);
    EXPECT_EQ(s.CaptionTemplate, "{date} · {place}");
}

TEST(ConfigModel, NetworkFoldersAreOffUntilTheUserTurnsThemOn)
{
    SaverSettings s;
    // AllowNetworkPaths defaults to false, and the check round-trips through ApplyTo and a fresh
    // Fill.
    EXPECT_FALSE(s.AllowNetworkPaths);
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.NetworkPathsCheck.Checked);
    m.NetworkPathsCheck.Checked = true;
    m.ApplyTo(s);
    EXPECT_TRUE(s.AllowNetworkPaths);
    EXPECT_TRUE(Shown(s).NetworkPathsCheck.Checked);
}

SettingsDialogModel WithPictures(std::vector<MediaEntry> pictures)
{
    SettingsDialogModel m;
    m.Fill(SaverSettings(), std::nullopt, std::move(pictures));
    return m;
}

TEST(ConfigModel, PicturesAreAddedOnceAtTheEndAndSelected)
{
    // Folders gain the style's trailing separator, and surrounding spaces and quotes are trimmed.
    // A new entry is appended switched on and selected at index 2. A path already listed, compared
    // ignoring letter case, selects the existing entry instead. Empty input, empty quotes, the
    // Posix path with "*=" and the one starting with ';' are all refused, and the selection stays
    // where it was.
    const std::vector<MediaEntry> listed = {{"C:\\Photos\\", true}, {"C:\\a=b.jpg", false}};
    struct Case {
        const char* typed;
        bool isFolder;
        PathStyle style;
        bool accepted;
        const char* added;  // the entry appended, or nullptr
        size_t selected;
    } cases[] = {
        {"D:\\New", true, PathStyle::Windows, true, "D:\\New\\", 2},
        {"  \"D:\\Quoted\\\"  ", true, PathStyle::Windows, true, "D:\\Quoted\\", 2},
        {"\"D:\\pic.jpg\"", false, PathStyle::Windows, true, "D:\\pic.jpg", 2},
        {"/home/ann/pics", true, PathStyle::Posix, true, "/home/ann/pics/", 2},
        {"D:\\x=y.jpg", false, PathStyle::Windows, true, "D:\\x=y.jpg", 2},
        // listed already, letter case ignored as the file's keys are: selected, not added
        {"c:\\photos", true, PathStyle::Windows, true, nullptr, 0},
        {"C:\\A=B.JPG", false, PathStyle::Windows, true, nullptr, 1},
        // nothing, or a path no key can name: refused, the selection kept
        {"", false, PathStyle::Windows, false, nullptr, 0},
        {"  \"\"  ", true, PathStyle::Windows, false, nullptr, 0},
        {"/home/ann/x*=y.jpg", false, PathStyle::Posix, false, nullptr, 0},
        {";notes.jpg", false, PathStyle::Posix, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SettingsDialogModel m = WithPictures(listed);
        EXPECT_EQ(m.SelectedPicture, 0u);
        EXPECT_EQ(m.AddPicture(c.typed, c.isFolder, c.style), c.accepted) << c.typed;
        std::vector<MediaEntry> expected = listed;
        // The expected entry is always on, whether the path is a folder or a file.
        if (c.added) expected.push_back({c.added, true});
        EXPECT_EQ(m.Pictures, expected) << c.typed;
        EXPECT_EQ(m.SelectedPicture, c.selected) << c.typed;
    }
}

TEST(ConfigModel, RemovingSelectsTheNextEntry)
{
    SettingsDialogModel m = WithPictures({{"a", true}, {"b", true}, {"c", false}});
    m.SelectedPicture = 1;
    // Removing index 1 keeps the selection at 1, which is now "c". Removing that last entry moves
    // the selection back to 0, and emptying the list gives nullopt.
    m.RemoveSelectedPicture();
    EXPECT_EQ(m.Pictures, (std::vector<MediaEntry>{{"a", true}, {"c", false}}));
    EXPECT_EQ(m.SelectedPicture, 1u);
    m.RemoveSelectedPicture();
    EXPECT_EQ(m.SelectedPicture, 0u);
    m.RemoveSelectedPicture();
    EXPECT_TRUE(m.Pictures.empty());
    EXPECT_EQ(m.SelectedPicture, std::nullopt);
    m.RemoveSelectedPicture();  // nothing left: nothing happens
    EXPECT_EQ(WithPictures({}).SelectedPicture, std::nullopt);
}

// A key repeated in the file has one value for the show (its first line's):
// switching one switches them all.
TEST(ConfigModel, SwitchingAnEntrySwitchesItsRepeats)
{
    SettingsDialogModel m = WithPictures({{"C:\\a.jpg", true}, {"C:\\b.jpg", true}, {"c:\\A.JPG", true}});
    // Switching index 2 also switches index 0, because "c:\\A.JPG" and "C:\\a.jpg" differ only in
    // letter case. Index 7 is out of range, so that call changes nothing.
    m.SetPictureOn(2, false);
    EXPECT_EQ(m.Pictures, (std::vector<MediaEntry>{{"C:\\a.jpg", false}, {"C:\\b.jpg", true}, {"c:\\A.JPG", false}}));
    m.SetPictureOn(1, false);
    m.SetPictureOn(7, true);  // no such entry
    EXPECT_FALSE(m.Pictures[1].On);
}

TEST(ConfigModel, IncludeSubfoldersAndThePicturesPage)
{
    // IncludeSubfolders defaults to false, and the pictures tab is visible with default settings.
    SaverSettings s;
    EXPECT_FALSE(s.IncludeSubfolders);
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.SubfoldersCheck.Checked);
    EXPECT_TRUE(m.TabVisible[SettingsDialogModel::kPagePictures]);
    m.SubfoldersCheck.Checked = true;
    m.ApplyTo(s);
    EXPECT_TRUE(s.IncludeSubfolders);
    EXPECT_TRUE(Shown(s).SubfoldersCheck.Checked);
}

}  // namespace
}  // namespace imagesaver
