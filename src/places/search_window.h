// Where a place lookup searches: the one-degree cells within reach of a
// point, with the antimeridian wrapped and every longitude near a pole, and
// the distance from the point to a place.
#pragma once

#include <cmath>

namespace imagesaver::places {

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
inline constexpr double kKmPerDegree = kEarthRadiusKm * kDegreesToRadians;  // along a meridian

struct SearchWindow {
    double SouthLatitude = 0;  // the band of latitude in reach, degrees
    double NorthLatitude = 0;
    double LongitudeReach = 180;  // degrees of longitude in reach either side; 180 for all
    int FirstRow = 0;             // rows of cells, floor(latitude + 90), inclusive
    int LastRow = -1;
    int FirstColumn = 0;  // floor(longitude + 180), possibly outside 0..359: wrap it
    int ColumnCount = 0;  // 360 when the band reaches every longitude
};

// The cells within `reachKm` of the point (latitude in -90..90, longitude in -180..180).
SearchWindow WindowAround(double latitude, double longitude, double reachKm);

// The difference of two longitudes, the short way round (-180..180), for any two values.
double LongitudeDifference(double to, double from);

// Distances from a point at one latitude.
class DistanceFrom {
public:
    explicit DistanceFrom(double latitude);
    // The square of the distance in km to a place `northward` degrees of
    // latitude and `eastward` degrees of longitude away.
    double SquaredKm(double northward, double eastward) const
    {
        if (greatCircle_) return SquaredGreatCircleKm(northward, eastward);
        // The parallel halfway between the two points, cos(a + d) ~ cos a - d sin a.
        double cosMiddle = cosLatitude_ - sinLatitude_ * (northward / 2) * kDegreesToRadians;
        double across = eastward * cosMiddle;
        return (northward * northward + across * across) * (kKmPerDegree * kKmPerDegree);
    }

private:
    double SquaredGreatCircleKm(double northward, double eastward) const;

    double latitude_;
    double sinLatitude_;
    double cosLatitude_;
    bool greatCircle_;  // near a pole, where the flat sums would be off
};

}  // namespace imagesaver::places
