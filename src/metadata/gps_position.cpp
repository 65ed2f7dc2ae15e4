/*
 * Turns EXIF GPS coordinates, each one to three rationals with a one-letter reference, into a
 * signed latitude and longitude in decimal degrees. Any part that cannot be true is refused.
 */
#include "metadata/gps_position.h"

namespace imagesaver {

namespace {

// Degrees from degrees, minutes and seconds, unsigned.
std::optional<double> Degrees(std::span<const ExifRational> dms)
{
    static constexpr double kUnit[3] = {1.0, 60.0, 3600.0};
    if (dms.empty() || dms.size() > 3) return std::nullopt;
    double degrees = 0;
    // For example, 40/1, 26/1, 4614/100 gives 40 + 26/60 + 46.14/3600 ≈ 40.4462. Only minutes and
    // seconds are capped below 60, never degrees.
    for (size_t i = 0; i < dms.size(); ++i) {
        const auto [numerator, denominator] = dms[i];
        if (denominator == 0) return std::nullopt;
        const double part = static_cast<double>(numerator) / denominator;
        if (i > 0 && part >= 60.0) return std::nullopt;
        degrees += part / kUnit[i];
    }
    return degrees;
}

// The signed coordinate: `positive` and `negative` are its two references.
std::optional<double> Signed(GpsCoordinate coordinate, char positive, char negative, double limit)
{
    const auto degrees = Degrees(coordinate.Dms);
    // The limit is checked before the sign is applied. The reference must be exactly one character
    // and matches in upper case only, so "S" with 33.9 gives -33.9.
    if (!degrees || *degrees > limit || coordinate.Ref.size() != 1) return std::nullopt;
    if (coordinate.Ref[0] == positive) return *degrees;
    if (coordinate.Ref[0] == negative) return -*degrees;
    return std::nullopt;
}

}  // namespace

std::optional<GeoPoint> GeoPointFromGps(GpsCoordinate latitude, GpsCoordinate longitude)
{
    const auto lat = Signed(latitude, 'N', 'S', 90.0);
    const auto lon = Signed(longitude, 'E', 'W', 180.0);
    if (!lat || !lon) return std::nullopt;
    return GeoPoint{*lat, *lon};
}

}  // namespace imagesaver
