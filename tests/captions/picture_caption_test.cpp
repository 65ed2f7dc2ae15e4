/*
 * Tests CaptionFromTemplate, which fills caption fields from a picture's path, metadata and
 * position in the show. The place and country are looked up in a place table, and the long date
 * comes from the platform when a formatter is supplied. Fields with no value vanish along with
 * their separators, as the template filler does. The tests also cover the FormatDate directives
 * and the plain long date used when no formatter is given.
 */
#include "captions/picture_caption.h"

#include <gtest/gtest.h>

#include "captions/date_text.h"
#include "places/place_table.h"
#include "platform/null/null_back_end.h"

namespace imagesaver {
namespace {

// The fields are year, month, day, hour, minute and second.
constexpr TakenTime kTaken{2023, 3, 14, 9, 26, 53};

PictureFacts EiffelTowerFacts()
{
    PictureFacts facts;
    // The double extension tests that {name} drops only the last one, and the folder with a space
    // tests that {folder} is the innermost folder's own name.
    facts.Path = "C:\\Photos\\Paris 2023\\IMG_0042.v2.jpg";
    facts.Style = PathStyle::Windows;
    facts.Number = 3;
    facts.Count = 12;
    facts.Metadata.Taken = kTaken;
    facts.Metadata.Title = "Evening walk";
    facts.Metadata.Camera = "Canon EOS R6";
    facts.Metadata.Location = GeoPoint{48.8584, 2.2945};
    return facts;
}

const PlaceTable& Places()
{
    // The table is read once from the file on disk through the null back end and shared by every
    // test.
    static const PlaceTable table = PlaceTable::FromFile(*null::NullBackEnd().Files, IMAGESAVER_PLACE_TABLE_FILE);
    return table;
}

TEST(PictureCaption, FillsEveryFieldFromThePicture)
{
    const CaptionSources sources{.Places = &Places()};
    const PictureFacts facts = EiffelTowerFacts();
    const struct {
        const char* Template;
        const char* Caption;
    } kCases[] = {
        {"{name}|{file}|{folder}", "IMG_0042.v2|IMG_0042.v2.jpg|Paris 2023"},
        {"{date}", "14 March 2023"},
        {"{date:%Y-%m-%d %H:%M:%S}|{time}|{year}", "2023-03-14 09:26:53|09:26|2023"},
        {"{title} ({camera})", "Evening walk (Canon EOS R6)"},
        {"{place}, {country}", "Paris, France"},
        {"{n} of {count}", "3 of 12"},
        {"Taken {date} · {place}\\n{description} {title}", "Taken 14 March 2023 · Paris\nEvening walk"},
    };
    for (const auto& c : kCases) EXPECT_EQ(CaptionFromTemplate(c.Template, facts, sources), c.Caption) << c.Template;
}

TEST(PictureCaption, MissingFactsLeaveTheirFieldsEmpty)
{
    PictureFacts facts = EiffelTowerFacts();
    // No place lies near this point, so {place} is empty and " · " goes with it.
    facts.Metadata.Location = GeoPoint{0.0, -140.0};  // the middle of the Pacific
    EXPECT_EQ(CaptionFromTemplate("Taken {date} · {place}", facts, {.Places = &Places()}), "Taken 14 March 2023");
    facts.Metadata.Location = GeoPoint{-33.8568, 151.2153};
    EXPECT_EQ(CaptionFromTemplate("{place}, {country}", facts, {.Places = &Places()}), "Sydney, Australia");
    // With no place table in the sources, {place} stays empty instead of failing.
    EXPECT_EQ(CaptionFromTemplate("{title} · {place}", facts, {}), "Evening walk") << "no place table";

    facts.Metadata = {};
    // 30 February is refused, and Modified is still unset, so every field here is empty and the
    // whole line goes.
    facts.Metadata.Taken = TakenTime{2023, 2, 30, 0, 0, 0};  // no such day: the file's time instead
    EXPECT_EQ(CaptionFromTemplate("{title} · {camera} · {date}", facts, {}), "");
    facts.Modified = 1678786013;  // 2023-03-14 09:26:53 UTC; a day either side in any zone
    EXPECT_EQ(CaptionFromTemplate("{year}", facts, {}), "2023");
    EXPECT_EQ(CaptionFromTemplate("{date:%B}", facts, {}), "March");
    // Zero number and count leave {n} and {count} empty, so "({n}/{count})" is dropped whole.
    facts.Number = facts.Count = 0;
    EXPECT_EQ(CaptionFromTemplate("{name} ({n}/{count})", facts, {}), "IMG_0042.v2");
}

TEST(PictureCaption, TheLongDateIsThePlatformsWhenItHasOne)
{
    // A supplied LongDate replaces the plain form for {date}.
    const CaptionSources sources{.LongDate = [](const TakenTime& t) { return FormatDate(t, "%A, %B %-d, %Y"); }};
    EXPECT_EQ(CaptionFromTemplate("{date}", EiffelTowerFacts(), sources), "Tuesday, March 14, 2023");
}

TEST(DateText, FormatsEveryDirective)
{
    const struct {
        TakenTime Time;
        const char* Format;
        const char* Text;
    } kCases[] = {
        {kTaken, "%d/%m/%y %e|%-d|%-m", "14/03/23 14|14|3"},
        {{2024, 2, 29, 0, 5, 7}, "%a %b %-d %j %I:%M:%S %p", "Thu Feb 29 060 12:05:07 AM"},
        {{2024, 12, 1, 23, 0, 0}, "%A %e %I %p %%", "Sunday  1 11 PM %"},
        {kTaken, "%q %- 100%", "%q %- 100%"},  // unknown directives stay as typed
        {{2023, 2, 29, 0, 0, 0}, "%Y", ""},    // no such day
        {{2023, 13, 1, 0, 0, 0}, "%Y", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(FormatDate(c.Time, c.Format), c.Text) << c.Format;
    EXPECT_EQ(PlainLongDate({2023, 3, 4, 0, 0, 0}), "4 March 2023");
}

}  // namespace
}  // namespace imagesaver
