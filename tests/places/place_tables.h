// The tables the place tests read: the real one the build packs and the small
// one of edge cases (fixtures/edge_places.json), from the host's disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "places/place_table.h"
#include "platform/null/null_back_end.h"

namespace imagesaver::testing {

inline const FileSystem& HostFiles() { return *null::NullBackEnd().Files; }

inline std::vector<uint8_t> PlaceTableBytes(const std::string& path) { return HostFiles().ReadAll(path).value(); }

inline PlaceTable RealPlaceTable() { return PlaceTable::FromFile(HostFiles(), IMAGESAVER_PLACE_TABLE_FILE); }
inline PlaceTable EdgePlaceTable() { return PlaceTable::FromFile(HostFiles(), IMAGESAVER_EDGE_PLACES_FILE); }

// "Town, Country", or "none".
inline std::string Named(const PlaceTable& table, double latitude, double longitude)
{
    std::optional<Place> place = table.Nearest(latitude, longitude);
    if (!place) return "none";
    return std::string(place->Town) + ", " + std::string(place->Country);
}

}  // namespace imagesaver::testing
