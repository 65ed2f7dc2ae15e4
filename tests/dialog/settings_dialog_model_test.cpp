// The settings dialog's decisions: links, visibility, the number boxes, the
// exit-condition alert, the pages, and what OK writes.
#include "dialog/settings_dialog_model.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

SettingsDialogModel Shown(const SaverSettings& s, std::optional<std::string> readme = std::nullopt)
{
    SettingsDialogModel m;
    m.Fill(s, readme);
    return m;
}

TEST(ConfigModel, Links)
{
    const std::string long_site = "HtTp://" + std::string(120, 'w');
    struct Case {
        std::string website, email;
        std::string webText, webHint;
        bool authorLink;
        std::string authorHint;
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
        m.ApplyTo(saved);
        EXPECT_EQ(saved.MouseMove, c.move);
        EXPECT_EQ(saved.MousePress, c.press);
    }
    SaverSettings s;
    s.KeyboardPress = false;
    s.MouseMove = true;
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.AlertVisible);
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
    EXPECT_EQ(m.TabVisible, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(m.ActivePage, SettingsDialogModel::kPageReadme);
    m = Shown(s, "Read me first.");
    EXPECT_EQ(m.TabVisible, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(m.MemoText, "Read me first.");

    s.NoUserSetting = false;
    s.HideBriskoText = true;
    m = Shown(s);
    EXPECT_EQ(m.ActivePage, SettingsDialogModel::kPageOptions);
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
    EXPECT_TRUE(m.OriginalRadio && !m.StretchRadio && m.RandomizeRadio && !m.NormalizeRadio);
    m.StretchRadio = true;
    m.OriginalRadio = false;
    m.BackgroundColor = 0xFF;
    m.SpeedEdit.Set(4);
    m.ApplyTo(s);
    EXPECT_TRUE(s.StretchImage);
    EXPECT_TRUE(s.RandomImage);
    EXPECT_EQ(s.BackgroundColor, 0xFF);
    EXPECT_EQ(s.EffectSpeed, 4);
}

TEST(ConfigModel, NetworkFoldersAreOffUntilTheUserTurnsThemOn)
{
    SaverSettings s;
    EXPECT_FALSE(s.AllowNetworkPaths);
    SettingsDialogModel m = Shown(s);
    EXPECT_FALSE(m.NetworkPathsCheck.Checked);
    m.NetworkPathsCheck.Checked = true;
    m.ApplyTo(s);
    EXPECT_TRUE(s.AllowNetworkPaths);
    EXPECT_TRUE(Shown(s).NetworkPathsCheck.Checked);
}

}  // namespace
}  // namespace imagesaver
