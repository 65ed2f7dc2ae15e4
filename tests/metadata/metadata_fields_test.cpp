// The pure parts of reading metadata: dates, GPS points, text and camera
// names, each a table of what cameras and editors write.
#include <gtest/gtest.h>

#include <vector>

#include "metadata/gps_position.h"
#include "metadata/metadata_text.h"
#include "metadata/picture_metadata.h"
#include "metadata/taken_time.h"

namespace imagesaver {
namespace {

// Each case gives a make, a model and the name CameraName should build from them. Both parts are
// trimmed. The make is dropped only when the model already begins with it as a whole word,
// whatever the letter case: "SONY" before "Sony ILCE-7M3" is dropped, "FUJIFILM" before
// "FUJIFILM-X100" is dropped because a hyphen ends the word, and "Canon" before "Canonet QL17" is
// kept. An empty part leaves only the other, and two empty parts give "".
TEST(CameraName, LeavesOutAMakeTheModelRepeats)
{
    struct Case {
        const char *Make, *Model, *Expected;
    };
    const Case cases[] = {
        {"Canon", "Canon EOS R6", "Canon EOS R6"},
        {"NIKON CORPORATION", "NIKON D750", "NIKON D750"},
        {"Apple", "iPhone 12", "Apple iPhone 12"},
        {"SONY", "Sony ILCE-7M3", "Sony ILCE-7M3"},       // letter case aside
        {"Canon", "Canonet QL17", "Canon Canonet QL17"},  // a whole word only
        {"FUJIFILM", "FUJIFILM-X100", "FUJIFILM-X100"},
        {"  Google ", " Pixel 7  ", "Google Pixel 7"},
        {"", "DMC-GX7", "DMC-GX7"},
        {"Panasonic", "", "Panasonic"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraName(c.Make, c.Model), c.Expected) << c.Make << " + " << c.Model;
}

// Both the EXIF form (colons, a space) and the XMP form (dashes, a "T") are accepted. Fractions of
// a second and the zone are dropped, not applied, so "09:26:53.120+01:00" stays 09:26:53. Missing
// seconds or a missing time become zero. Leap days count in 2024 and in 2000, a century divisible
// by 400.
TEST(TakenTime, ReadsExifAndXmpDates)
{
    struct Case {
        const char* Text;
        TakenTime Expected;
    };
    const Case cases[] = {
        {"2023:03:14 09:26:53", {2023, 3, 14, 9, 26, 53}},
        {"2023-03-14T09:26:53", {2023, 3, 14, 9, 26, 53}},
        {"2023-03-14T09:26:53.120+01:00", {2023, 3, 14, 9, 26, 53}},  // the camera's clock, zone ignored
        {"2023-03-14T09:26Z", {2023, 3, 14, 9, 26, 0}},
        {"2023-03-14", {2023, 3, 14, 0, 0, 0}},
        {"2024:02:29 23:59:59", {2024, 2, 29, 23, 59, 59}},
        {"2000:02:29 00:00:00", {2000, 2, 29, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTakenTime(c.Text), c.Expected) << c.Text;
}

// Each string must give an empty result: the all-zero and blank placeholders; February 29 in 2023
// and in 1900, a century not divisible by 400; month 13; April 31; hour 24; minute 60; second 60;
// a date cut short; a two-digit year; a one-digit hour; and the empty string.
TEST(TakenTime, RefusesDatesThatDoNotExist)
{
    for (const char* text :
         {"0000:00:00 00:00:00", "    :  :     :  :  ", "2023:02:29 10:00:00", "1900:02:29 10:00:00",
          "2023:13:01 10:00:00", "2023:04:31 10:00:00", "2023:03:14 24:00:00", "2023:03:14 10:60:00",
          "2023:03:14 10:00:60", "2023", "2023-03", "23:03:14 10:00:00", "2023:03:14 9:26:53", "2023:03:14 10", ""})
        EXPECT_FALSE(ParseTakenTime(text)) << text;
}

TEST(GpsPosition, AppliesReferencesAndRefusesWhatCannotBe)
{
    using R = ExifRational;
    // 48 + 51/60 + 30.24/3600 = 48 + 0.85 + 0.0084 = 48.8584 degrees.
    const std::vector<R> paris = {{48, 1}, {51, 1}, {3024, 100}};  // 48.8584
    // A single rational is taken as decimal degrees: 22945/10000 = 2.2945.
    const std::vector<R> decimal = {{22945, 10000}};               // 2.2945, in one rational
    // 60 minutes is out of range, even though 48 degrees 60 minutes would add up to a real 49
    // degrees.
    const std::vector<R> badMinutes = {{48, 1}, {60, 1}, {0, 1}};
    const std::vector<R> zeroDenominator = {{48, 1}, {51, 0}, {0, 1}};
    // 90 degrees 0 minutes 1 second is one second past the pole.
    const std::vector<R> pastPole = {{90, 1}, {0, 1}, {1, 1}};
    // 181 degrees lies beyond the 180 that a longitude may reach.
    const std::vector<R> pastDateLine = {{181, 1}};
    // Four parts are one more than degrees, minutes and seconds.
    const std::vector<R> tooMany = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    struct Case {
        GpsCoordinate Latitude, Longitude;
        std::optional<GeoPoint> Expected;
    };
    // "N" and "E" keep the sign and "S" and "W" negate it. An empty reference, or a reference of
    // the other axis ("E" for a latitude), refuses the whole point, as does an empty list of
    // parts.
    const Case cases[] = {
        {{paris, "N"}, {decimal, "E"}, GeoPoint{48.8584, 2.2945}},
        {{paris, "S"}, {decimal, "W"}, GeoPoint{-48.8584, -2.2945}},
        {{paris, ""}, {decimal, "E"}, std::nullopt},
        {{paris, "E"}, {decimal, "N"}, std::nullopt},
        {{{}, "N"}, {decimal, "E"}, std::nullopt},
        {{badMinutes, "N"}, {decimal, "E"}, std::nullopt},
        {{zeroDenominator, "N"}, {decimal, "E"}, std::nullopt},
        {{pastPole, "N"}, {decimal, "E"}, std::nullopt},
        {{paris, "N"}, {pastDateLine, "W"}, std::nullopt},
        {{tooMany, "N"}, {decimal, "E"}, std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto point = GeoPointFromGps(cases[i].Latitude, cases[i].Longitude);
        // The presence check is an ASSERT so that an empty Expected is never dereferenced below;
        // the 1e-9 tolerance absorbs rounding in the degree sums.
        ASSERT_EQ(point.has_value(), cases[i].Expected.has_value()) << "case " << i;
        if (!point) continue;
        EXPECT_NEAR(point->Latitude, cases[i].Expected->Latitude, 1e-9) << "case " << i;
        EXPECT_NEAR(point->Longitude, cases[i].Expected->Longitude, 1e-9) << "case " << i;
    }
}

// CleanMetadataText trims spaces, tabs and EXIF's trailing NULs. A CR LF pair becomes one space.
// Control characters are removed outright, so the ESC goes but its "[31m" stays as text. Valid
// UTF-8 passes unchanged. Otherwise each byte is read as Windows-1252, so 0xE9 becomes é and 0x80
// becomes €. The C1 control U+0085 is removed, and text that is only line breaks and spaces
// becomes "".
TEST(MetadataText, IsOneTrimmedLineOfUtf8)
{
    struct Case {
        std::string Raw;
        const char* Expected;
    };
    const Case cases[] = {
        {"  Evening walk \t", "Evening walk"},
        {std::string("Canon\0\0\0", 8), "Canon"},   // EXIF's padding
        {"Sails\r\nand steps", "Sails and steps"},  // lines join
        {"bell\a and\x1b[31m escape", "bell and[31m escape"},
        {"caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", "caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac"},  // UTF-8 kept
        {"caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"},                                      // else Windows-1252
        {"\xc2\x85next line", "next line"},                                                // C1 controls too
        {"\n \r ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanMetadataText(c.Raw), c.Expected) << c.Raw;
}

}  // namespace
}  // namespace imagesaver
