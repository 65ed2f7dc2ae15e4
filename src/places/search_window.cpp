/*
 * Computes the band of cells a lookup must scan and the squared distance from the point to a
 * place, using the haversine great circle beyond 80 degrees of latitude.
 */
#include "places/search_window.h"

#include <algorithm>
#include <cmath>

namespace imagesaver::places {

namespace {

// Beyond this latitude the flat-earth distance is replaced by the great circle.
constexpr double kPolarLatitude = 80.0;

// The clamp keeps the row in 0..179, so a latitude of exactly 90 falls in the top row rather than
// row 180.
int RowOf(double latitude) { return std::clamp(static_cast<int>(std::floor(latitude + 90.0)), 0, 179); }

}  // namespace

double LongitudeDifference(double to, double from) { return std::remainder(to - from, 360.0); }

SearchWindow WindowAround(double latitude, double longitude, double reachKm)
{
    SearchWindow window;
    // 30 km over about 111.2 km per degree is about 0.27 degrees of latitude.
    double reach = reachKm / kKmPerDegree;
    window.SouthLatitude = latitude - reach;
    window.NorthLatitude = latitude + reach;
    window.FirstRow = RowOf(window.SouthLatitude);
    window.LastRow = RowOf(window.NorthLatitude);
    window.ColumnCount = 360;
    // A band that touches a pole reaches every longitude, so the 360 columns set above are kept.
    if (window.SouthLatitude <= -90.0 || window.NorthLatitude >= 90.0) return window;  // over the pole
    double farthest = std::max(std::abs(window.SouthLatitude), std::abs(window.NorthLatitude));
    // The reach is widened at the band edge farthest from the equator, where a degree of longitude
    // is shortest: at 60 degrees, 0.27 becomes 0.54.
    double longitudeReach = reach / std::cos(farthest * kDegreesToRadians);
    if (longitudeReach >= 180.0) return window;
    window.LongitudeReach = longitudeReach;
    window.FirstColumn = static_cast<int>(std::floor(longitude - longitudeReach + 180.0));
    int lastColumn = static_cast<int>(std::floor(longitude + longitudeReach + 180.0));
    // Capped at 360 so that no column is visited twice.
    window.ColumnCount = std::min(lastColumn - window.FirstColumn + 1, 360);
    return window;
}

DistanceFrom::DistanceFrom(double latitude)
    : latitude_(latitude),
      sinLatitude_(std::sin(latitude * kDegreesToRadians)),
      cosLatitude_(std::cos(latitude * kDegreesToRadians)),
      greatCircle_(std::abs(latitude) > kPolarLatitude)
{
}

double DistanceFrom::SquaredGreatCircleKm(double northward, double eastward) const
{
    double sinHalfNorth = std::sin(northward * kDegreesToRadians / 2);
    double sinHalfEast = std::sin(eastward * kDegreesToRadians / 2);
    // The haversine term uses the cosines of both the point's latitude and the place's latitude.
    double h = sinHalfNorth * sinHalfNorth +
               cosLatitude_ * std::cos((latitude_ + northward) * kDegreesToRadians) * sinHalfEast * sinHalfEast;
    // The clamp keeps rounding from pushing h outside 0..1, which would make sqrt or asin return
    // NaN.
    double km = 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
    return km * km;
}

}  // namespace imagesaver::places
