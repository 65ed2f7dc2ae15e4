// The rule that picks, among the places near a point, the one a person would
// name (place_table.h tells it in words): the place the point is most central
// to among those whose disc it is in, else the one whose disc's edge is
// nearest, and never one more than 30 km away.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace imagesaver::places {

inline constexpr double kReachKm = 30.0;
inline constexpr double kPeoplePerKm2 = 4000.0;
inline constexpr double kFewestPeople = 1000.0;

// The radius of the disc a place of `population` covers (0 when unknown).
inline double CoverRadiusKm(double population)
{
    double area = std::max(population, kFewestPeople) / kPeoplePerKm2;
    return std::min(std::sqrt(area / 3.14159265358979323846), kReachKm);
}

class PlaceChoice {
public:
    // A place `squaredKm` (the distance squared) from the point.
    void Consider(uint32_t place, double squaredKm, double radiusKm)
    {
        if (squaredKm > kReachKm * kReachKm) return;
        double squaredRadius = radiusKm * radiusKm;
        if (squaredKm <= squaredRadius) {
            Keep(inside_, place, squaredKm / squaredRadius);  // the same order as distance / radius
            return;
        }
        if (inside_.Found) return;                  // a disc the point is in wins over every other
        double beaten = outside_.Score + radiusKm;  // the distance at which this place cannot win
        if (squaredKm >= beaten * beaten) return;
        Keep(outside_, place, std::sqrt(squaredKm) - radiusKm);
    }

    std::optional<uint32_t> Chosen() const
    {
        if (inside_.Found) return inside_.Place;
        if (outside_.Found) return outside_.Place;
        return std::nullopt;
    }

private:
    struct Best {
        bool Found = false;
        uint32_t Place = 0;
        double Score = std::numeric_limits<double>::infinity();
    };
    static void Keep(Best& best, uint32_t place, double score)
    {
        if (score >= best.Score) return;
        best = {true, place, score};
    }

    Best inside_;
    Best outside_;
};

}  // namespace imagesaver::places
