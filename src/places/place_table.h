// The offline place table: which town a point on the earth is in, and that
// town's country, from places.bin (see place_table_format.h), with no
// network and no allocation per lookup.
//
// The place a person would name, not the nearest district:
// - The table holds populated places of 1,000 or more inhabitants; sections
//   of a bigger place (districts, quarters) and places that are gone were
//   left out when it was packed.
// - Each place covers a disc whose area grows with its population, as a town
//   of 4,000 inhabitants per km2 would: radius sqrt(population / (pi * 4000))
//   km, at least that of 1,000 inhabitants (0.28 km), at most 30 km (Paris
//   11.7 km, a town of 60,000 2.2 km).
// - A point inside one or more discs is in the place it is most central to:
//   the smallest distance / radius. The Eiffel Tower, 3.4 km from the centre
//   of Neuilly-sur-Seine and 4.0 km from that of Paris, is in Paris.
// - A point outside every disc is in the place whose disc's edge is nearest:
//   the smallest distance - radius. A village is named near it unless a town
//   that much bigger is about as near.
// - A place more than 30 km from the point never counts: farther than that
//   from every place the point is in no place (the open sea, the wilderness).
//
// Distances are on the sphere (radius 6371 km): flat-earth sums around the
// point's latitude where that is exact to well under 1% over 30 km, great
// circles near the poles. Longitudes wrap at 180 degrees.
//
// A table that is missing, truncated or corrupt (its header, checksum or any
// of its references wrong) loads as an empty table, which finds no place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver {

namespace places {
struct SearchWindow;
class DistanceFrom;
class PlaceChoice;
}  // namespace places

// Views into the table that found it: valid while the table lives.
struct Place {
    std::string_view Town;         // "Paris"
    std::string_view Country;      // "France"
    std::string_view CountryCode;  // "FR"
};

class PlaceTable {
public:
    // A table with no places.
    PlaceTable() = default;
    // The table in `bytes`; empty unless they are a whole, sound table.
    static PlaceTable FromBytes(std::vector<uint8_t> bytes);
    // The table in the file at `path`; empty when it cannot be read or is not sound.
    static PlaceTable FromFile(const FileSystem& files, const std::string& path);

    size_t Count() const { return placeCount_; }
    bool Empty() const { return placeCount_ == 0; }

    // The place the point at `latitude`, `longitude` (degrees, north and east
    // positive) is in; nullopt when none is within 30 km or the point is not
    // on the earth (a latitude beyond 90 degrees, a value that is not a number).
    std::optional<Place> Nearest(double latitude, double longitude) const;

private:
    std::string_view StringAt(uint32_t offset) const;
    Place PlaceAt(uint32_t index) const;
    // A cell searched, and where its south-west corner is from the point, in degrees.
    struct Cell {
        int Row;
        int Column;
        double SouthFromPoint;
        double WestFromPoint;  // the short way round
    };
    void ConsiderCell(const Cell& cell, const places::SearchWindow& window, const places::DistanceFrom& from,
                      places::PlaceChoice& choice) const;

    std::vector<uint8_t> bytes_;
    size_t placeCount_ = 0;
    size_t cellsAt_ = 0;
    size_t placesAt_ = 0;
    size_t countriesAt_ = 0;
    size_t stringsAt_ = 0;
    std::array<double, 256> radiusKm_{};  // by population bucket
};

}  // namespace imagesaver
