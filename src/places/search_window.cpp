#include "places/search_window.h"

#include <algorithm>
#include <cmath>

namespace imagesaver::places {

namespace {

// Beyond this latitude the flat-earth distance is replaced by the great circle.
constexpr double kPolarLatitude = 80.0;

int RowOf(double latitude) { return std::clamp(static_cast<int>(std::floor(latitude + 90.0)), 0, 179); }

// The difference of two longitudes in -180..180, the short way round.
double LongitudeDifference(double to, double from)
{
    double difference = to - from;
    if (difference > 180.0) return difference - 360.0;
    if (difference < -180.0) return difference + 360.0;
    return difference;
}

}  // namespace

int ColumnOf(double longitude)
{
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return std::min(static_cast<int>(wrapped), 359);
}

SearchWindow WindowAround(double latitude, double longitude, double reachKm)
{
    SearchWindow window;
    double reach = reachKm / kKmPerDegree;
    window.SouthLatitude = latitude - reach;
    window.NorthLatitude = latitude + reach;
    window.FirstRow = RowOf(window.SouthLatitude);
    window.LastRow = RowOf(window.NorthLatitude);
    window.ColumnCount = 360;
    if (window.SouthLatitude <= -90.0 || window.NorthLatitude >= 90.0) return window;  // over the pole
    double farthest = std::max(std::abs(window.SouthLatitude), std::abs(window.NorthLatitude));
    double reachInLongitude = reach / std::cos(farthest * kDegreesToRadians);
    if (reachInLongitude >= 180.0) return window;
    window.FirstColumn = static_cast<int>(std::floor(longitude - reachInLongitude + 180.0));
    int lastColumn = static_cast<int>(std::floor(longitude + reachInLongitude + 180.0));
    window.ColumnCount = std::min(lastColumn - window.FirstColumn + 1, 360);
    return window;
}

DistanceFrom::DistanceFrom(double latitude, double longitude)
    : latitude_(latitude),
      longitude_(std::remainder(longitude, 360.0)),
      sinLatitude_(std::sin(latitude * kDegreesToRadians)),
      cosLatitude_(std::cos(latitude * kDegreesToRadians)),
      greatCircle_(std::abs(latitude) > kPolarLatitude)
{
}

double DistanceFrom::Km(double latitude, double longitude) const
{
    double northward = latitude - latitude_;
    double eastward = LongitudeDifference(longitude, longitude_);
    if (greatCircle_) {
        double sinHalfNorth = std::sin(northward * kDegreesToRadians / 2);
        double sinHalfEast = std::sin(eastward * kDegreesToRadians / 2);
        double h = sinHalfNorth * sinHalfNorth +
                   cosLatitude_ * std::cos(latitude * kDegreesToRadians) * sinHalfEast * sinHalfEast;
        return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(h, 1.0)));
    }
    // The parallel halfway between the two points, cos(a + d) ~ cos a - d sin a.
    double cosMiddle = cosLatitude_ - sinLatitude_ * (northward / 2) * kDegreesToRadians;
    double across = eastward * cosMiddle;
    return std::sqrt(northward * northward + across * across) * kKmPerDegree;
}

}  // namespace imagesaver::places
