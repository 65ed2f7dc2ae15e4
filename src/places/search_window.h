// Where a place lookup searches: the one-degree cells within reach of a
// point, with the antimeridian wrapped and every longitude near a pole, and
// the distance from the point to a place.
#pragma once

namespace imagesaver::places {

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
inline constexpr double kKmPerDegree = kEarthRadiusKm * kDegreesToRadians;  // along a meridian

struct SearchWindow {
    double SouthLatitude = 0;  // the band of latitude in reach, degrees
    double NorthLatitude = 0;
    int FirstRow = 0;  // rows of cells, floor(latitude + 90), inclusive
    int LastRow = -1;
    int FirstColumn = 0;  // floor(longitude + 180), possibly outside 0..359: wrap it
    int ColumnCount = 0;  // 360 when the band reaches every longitude
};

// The cells within `reachKm` of the point (latitude in -90..90, longitude any).
SearchWindow WindowAround(double latitude, double longitude, double reachKm);

// The column of a longitude in degrees, any value: 0 for 180 degrees west (and east).
int ColumnOf(double longitude);

// Distances from one point, in km.
class DistanceFrom {
public:
    DistanceFrom(double latitude, double longitude);
    double Km(double latitude, double longitude) const;

private:
    double latitude_;
    double longitude_;
    double sinLatitude_;
    double cosLatitude_;
    bool greatCircle_;  // near a pole, where the flat sums would be off
};

}  // namespace imagesaver::places
