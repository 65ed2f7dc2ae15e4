// The real place table: the town a person would name for well-known points in
// every quarter of the globe, and no place far from every town.
#include "places/place_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "place_tables.h"

namespace imagesaver {
namespace {

using testing::Named;

struct Point {
    const char* what;
    double latitude;
    double longitude;
    const char* expected;
};

TEST(PlaceTable, NamesTheTownOfFamousPoints)
{
    PlaceTable table = testing::RealPlaceTable();
    ASSERT_GT(table.Count(), 100000u);
    const Point points[] = {
        // Nearer the centres of Neuilly-sur-Seine and Levallois-Perret than that of Paris.
        {"Eiffel Tower", 48.8584, 2.2945, "Paris, France"},
        // Nearer The Rocks and the business district (a section of Sydney) than Sydney's centre.
        {"Sydney Opera House", -33.8568, 151.2153, "Sydney, Australia"},
        {"Christ the Redeemer", -22.9519, -43.2105, "Rio de Janeiro, Brazil"},
        {"Times Square", 40.7580, -73.9855, "New York City, United States"},
        {"Table Mountain", -33.9628, 18.4098, "Cape Town, South Africa"},
        {"Tower of London", 51.5081, -0.0759, "London, United Kingdom"},
        {"Colosseum", 41.8902, 12.4922, "Rome, Italy"},
        {"Shibuya crossing", 35.6595, 139.7005, "Tokyo, Japan"},
        {"Wellington waterfront", -41.2865, 174.7762, "Wellington, New Zealand"},
        {"Ushuaia harbour", -54.8019, -68.3030, "Ushuaia, Argentina"},
        {"Longyearbyen", 78.2232, 15.6267, "Longyearbyen, Svalbard and Jan Mayen"},
        // A village far from any town: the Old Man of Storr, 10 km from Portree on Skye.
        {"Old Man of Storr", 57.5074, -6.1831, "Portree, United Kingdom"},
        {"Stade de France", 48.9245, 2.3602, "Saint-Denis, France"},  // a town of its own beside Paris
    };
    for (const Point& point : points) {
        EXPECT_EQ(Named(table, point.latitude, point.longitude), point.expected) << point.what;
    }
}

TEST(PlaceTable, NamesNoPlaceFarFromEveryTown)
{
    PlaceTable table = testing::RealPlaceTable();
    const Point points[] = {
        {"middle of the Pacific", 0.0, -150.0, "none"},
        {"middle of the Atlantic", 30.0, -40.0, "none"},
        {"north pole", 90.0, 0.0, "none"},
        {"south pole", -90.0, 123.0, "none"},
        {"antimeridian at the equator", 0.0, 180.0, "none"},
    };
    for (const Point& point : points) {
        EXPECT_EQ(Named(table, point.latitude, point.longitude), point.expected) << point.what;
    }
}

TEST(PlaceTable, TakesAnyLongitudeAndRefusesPointsOffTheEarth)
{
    PlaceTable table = testing::RealPlaceTable();
    EXPECT_EQ(Named(table, 48.8584, 2.2945 + 360.0), "Paris, France");
    EXPECT_EQ(Named(table, -33.8568, 151.2153 - 720.0), "Sydney, Australia");
    table.Nearest(0.0, 1e300);  // some place or none, but no overflow on the way
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Point points[] = {
        {"latitude beyond the pole", 90.5, 0.0, "none"},
        {"latitude not a number", nan, 2.0, "none"},
        {"longitude not a number", 48.8, nan, "none"},
        {"infinite longitude", 48.8, infinity, "none"},
    };
    for (const Point& point : points) {
        EXPECT_EQ(Named(table, point.latitude, point.longitude), point.expected) << point.what;
    }
}

TEST(PlaceTable, GivesTheCountryCode)
{
    PlaceTable table = testing::RealPlaceTable();
    std::optional<Place> place = table.Nearest(-33.8568, 151.2153);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->CountryCode, "AU");
}

}  // namespace
}  // namespace imagesaver
