// The rule and the geometry on a small table of edge cases
// (fixtures/edge_places.json): across the antimeridian and the poles, a
// district left out, a village beside a city.
#include "places/place_table.h"

#include <gtest/gtest.h>

#include "place_tables.h"

namespace imagesaver {
namespace {

using testing::Named;

// One probe: the label shown on failure, latitude and longitude in degrees, and the expected Named
// text.
struct Point {
    const char* what;
    double latitude;
    double longitude;
    const char* expected;
};

TEST(PlaceRule, FindsPlacesAcrossTheAntimeridianAndThePoles)
{
    PlaceTable table = testing::EdgePlaceTable();
    ASSERT_FALSE(table.Empty());
    // The distances bracket the reach: points at 17 km or less find the place, while points at 48
    // km and 67 km get "none". -179.95 and 180.0 reach the same place across the antimeridian, and
    // at the poles the longitude makes no difference.
    const Point points[] = {
        {"11 km east, across the antimeridian", -16.5, -179.95, "Dateline East, Fiji"},
        {"on the antimeridian", -16.5, 180.0, "Dateline East, Fiji"},
        {"48 km east, out of reach", -16.5, -179.6, "none"},
        {"17 km away across the north pole", 89.95, 180.0, "Polar North, Greenland"},
        {"16 km away, a quarter round the pole", 89.9, 90.0, "Polar North, Greenland"},
        {"at the north pole", 90.0, -45.0, "Polar North, Greenland"},
        {"at the south pole", -90.0, 0.0, "Polar South, Antarctica"},
        {"67 km from the place by the north pole", 89.3, 0.0, "none"},
    };
    for (const Point& point : points) {
        // EXPECT rather than ASSERT, so every point is checked and each failure carries its label.
        EXPECT_EQ(Named(table, point.latitude, point.longitude), point.expected) << point.what;
    }
}

TEST(PlaceRule, NamesTheTownNotItsDistrictAndTheVillageOutsideTheCity)
{
    PlaceTable table = testing::EdgePlaceTable();
    // At the district centre the town is named, not its district. At 11 km the city wins, but the
    // village wins both at 22 km and at 3 km, even with the city 19 km away.
    const Point points[] = {
        {"the centre of a district of Middletown", 10.0, 10.0, "Middletown, France"},
        {"11 km from the centre of a city of 3 million", 20.1, 20.0, "Bigcity, France"},
        {"in a village 22 km from that city", 20.2, 20.0, "Smallvillage, France"},
        {"3 km from the village, 19 km from the city", 20.17, 20.0, "Smallvillage, France"},
    };
    for (const Point& point : points) {
        EXPECT_EQ(Named(table, point.latitude, point.longitude), point.expected) << point.what;
    }
}

}  // namespace
}  // namespace imagesaver
