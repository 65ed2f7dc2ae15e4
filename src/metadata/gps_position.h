// Where a picture was taken, from EXIF's GPS tags.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "metadata/picture_metadata.h"

namespace imagesaver {

// One of EXIF's unsigned rationals: numerator, denominator.
using ExifRational = std::pair<uint32_t, uint32_t>;

// One GPS coordinate as EXIF writes it: degrees, minutes and seconds (one to
// three rationals; writers that know only decimal degrees write one), and
// its reference: "N" or "S" for a latitude, "E" or "W" for a longitude.
struct GpsCoordinate {
    std::span<const ExifRational> Dms;
    std::string_view Ref;
};

// The point, south and west negative. Nothing when a part is missing or
// cannot be true: a reference other than the two, a zero denominator,
// minutes or seconds of 60 or more, a latitude past 90 or a longitude past
// 180 degrees.
std::optional<GeoPoint> GeoPointFromGps(GpsCoordinate latitude, GpsCoordinate longitude);

}  // namespace imagesaver
