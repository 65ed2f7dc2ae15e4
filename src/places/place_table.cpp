/*
 * Loads a place table and answers lookups against it. FromBytes checks the header, the checksum,
 * the exact size and every internal reference once, then keeps the bytes and the offset of each
 * section, so later reads index them directly with no further checks. Nearest turns the search
 * window into one-degree cells and calls ConsiderCell for each. ConsiderCell binary-searches each
 * strip of a cell by order key and feeds every place in reach to PlaceChoice. PlaceAt turns the
 * winning index into string views into bytes_, and the disc radius for each population bucket is
 * computed once at load.
 */
#include "places/place_table.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "places/crc32.h"
#include "places/place_choice.h"
#include "places/place_table_format.h"
#include "places/search_window.h"

namespace imagesaver {

namespace format = places_format;

namespace {

// Where each part of a table starts.
struct Layout {
    size_t PlaceCount = 0;
    size_t CountryCount = 0;
    size_t StringBytes = 0;
    // Byte offsets from the start of the table; each section begins right where the previous one
    // ends.
    size_t CellsAt = 0;
    size_t PlacesAt = 0;
    size_t CountriesAt = 0;
    size_t StringsAt = 0;
};

// A position in a cell, in steps, clamped to the cell.
uint32_t StepIn(double steps) { return static_cast<uint32_t>(std::clamp(steps, 0.0, 65535.0)); }

// The size check comes first so that the version, zero and checksum fields, and the counts after
// them, are never read past the end.
bool HeaderSound(std::span<const uint8_t> bytes)
{
    if (bytes.size() < format::kHeaderBytes + format::kCountsBytes) return false;
    if (!std::equal(std::begin(format::kMagic), std::end(format::kMagic), bytes.begin())) return false;
    if (format::ReadU16(&bytes[4]) != format::kVersion || format::ReadU16(&bytes[6]) != 0) return false;
    // The checksum covers everything after the 12-byte header: counts, cells, places, countries
    // and strings.
    return format::ReadU32(&bytes[8]) == Crc32(bytes.subspan(format::kHeaderBytes));
}

// The parts of a table whose header and checksum are sound and whose parts fill it exactly.
std::optional<Layout> LayoutOf(std::span<const uint8_t> bytes)
{
    if (!HeaderSound(bytes)) return std::nullopt;
    const uint8_t* counts = &bytes[format::kHeaderBytes];
    Layout layout;
    layout.PlaceCount = format::ReadU32(counts);
    layout.CountryCount = format::ReadU32(counts + 4);
    layout.StringBytes = format::ReadU32(counts + 8);
    layout.CellsAt = format::kHeaderBytes + format::kCountsBytes;
    // 64-bit sums: the counts are below 2^32 each, so nothing here can wrap.
    uint64_t placesAt = layout.CellsAt + uint64_t{format::kCellCount + 1} * 4;
    uint64_t countriesAt = placesAt + uint64_t{layout.PlaceCount} * format::kPlaceBytes;
    uint64_t stringsAt = countriesAt + uint64_t{layout.CountryCount} * format::kCountryBytes;
    // An exact fit rejects both truncated and padded files, and it guarantees that every section
    // offset derived from the counts lies inside bytes.
    if (stringsAt + layout.StringBytes != bytes.size()) return std::nullopt;
    layout.PlacesAt = static_cast<size_t>(placesAt);
    layout.CountriesAt = static_cast<size_t>(countriesAt);
    layout.StringsAt = static_cast<size_t>(stringsAt);
    return layout;
}

// Every reference inside the table checked once, so that lookups need not:
// strings inside the pool, countries in the list, cells in order and each
// cell's places in the order lookups search them by.
bool ReferencesSound(std::span<const uint8_t> bytes, const Layout& layout)
{
    // An offset is sound when its length byte lies in the pool and so do the bytes it announces:
    // in a 10-byte pool, offset 8 with length 1 ends at 10 and passes, while length 2 would end at
    // 11 and fail.
    auto stringSound = [&](uint32_t offset) {
        return offset < layout.StringBytes &&
               offset + 1 + uint64_t{bytes[layout.StringsAt + offset]} <= layout.StringBytes;
    };
    for (size_t country = 0; country < layout.CountryCount; ++country) {
        // A country's name offset is the u24 that follows its two letters.
        if (!stringSound(format::ReadU24(&bytes[layout.CountriesAt + country * format::kCountryBytes + 2]))) {
            return false;
        }
    }
    const uint8_t* cells = &bytes[layout.CellsAt];
    // The first bound must be 0 and the sentinel must be the place count, so that, with the bounds
    // never decreasing, every index read lies in 0..PlaceCount-1.
    if (format::ReadU32(cells) != 0 || format::ReadU32(cells + format::kCellCount * 4) != layout.PlaceCount) {
        return false;
    }
    for (size_t cell = 0; cell < format::kCellCount; ++cell) {
        uint32_t first = format::ReadU32(cells + cell * 4);
        uint32_t end = format::ReadU32(cells + cell * 4 + 4);
        // A decreasing bound would mean overlapping cells, or places outside the list.
        if (end < first) return false;
        // Keys start again in each cell, so the order is checked only within a cell.
        uint32_t previousKey = 0;
        for (uint32_t place = first; place < end; ++place) {
            const uint8_t* record = &bytes[layout.PlacesAt + size_t{place} * format::kPlaceBytes];
            uint32_t key = format::OrderKey(record);
            if (key < previousKey) return false;
            previousKey = key;
            // Record bytes: the name at 4, the country index at 7, the bucket at 8 and the kind at
            // 9. Any bucket byte is valid because radiusKm_ has 256 entries.
            if (!stringSound(format::ReadU24(record + 4)) || record[7] >= layout.CountryCount) return false;
            if (record[9] > static_cast<uint8_t>(format::Kind::Capital)) return false;
        }
    }
    return true;
}

}  // namespace

PlaceTable PlaceTable::FromBytes(std::vector<uint8_t> bytes)
{
    std::optional<Layout> layout = LayoutOf(bytes);
    // Every failure returns the default table, whose place count is 0, so Empty is true and
    // Nearest finds nothing.
    if (!layout || !ReferencesSound(bytes, *layout)) return PlaceTable();
    PlaceTable table;
    table.bytes_ = std::move(bytes);
    table.placeCount_ = layout->PlaceCount;
    table.cellsAt_ = layout->CellsAt;
    table.placesAt_ = layout->PlacesAt;
    table.countriesAt_ = layout->CountriesAt;
    table.stringsAt_ = layout->StringsAt;
    for (size_t bucket = 0; bucket < table.radiusKm_.size(); ++bucket) {
        // Bucket b stands for a population of 2^(b/8), the inverse of the packer's rounding.
        // Bucket 80 gives 1,024 people and a radius of about 0.29 km, and bucket 0 is clamped up
        // to the 1,000-person minimum of about 0.28 km.
        double population = bucket == 0 ? 0.0 : std::exp2(static_cast<double>(bucket) / 8.0);
        table.radiusKm_[bucket] = places::CoverRadiusKm(population);
    }
    return table;
}

PlaceTable PlaceTable::FromFile(const FileSystem& files, const std::string& path)
{
    std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
    if (!bytes) return PlaceTable();
    return FromBytes(std::move(*bytes));
}

std::string_view PlaceTable::StringAt(uint32_t offset) const
{
    // ReferencesSound has already checked the offset, so the length byte and the at most 255 bytes
    // after it lie inside the pool.
    const uint8_t* at = &bytes_[stringsAt_ + offset];
    return {reinterpret_cast<const char*>(at + 1), at[0]};
}

Place PlaceTable::PlaceAt(uint32_t index) const
{
    const uint8_t* record = &bytes_[placesAt_ + size_t{index} * format::kPlaceBytes];
    // The country index was checked to be below the country count at load.
    const uint8_t* country = &bytes_[countriesAt_ + size_t{record[7]} * format::kCountryBytes];
    // The code is the first two bytes of the country record; it is not terminated, hence the
    // explicit length of 2.
    return {StringAt(format::ReadU24(record + 4)), StringAt(format::ReadU24(country + 2)),
            std::string_view(reinterpret_cast<const char*>(country), 2)};
}

std::optional<Place> PlaceTable::Nearest(double latitude, double longitude) const
{
    // Writing the latitude test as !(x <= 90) also rejects NaN, because every comparison with NaN
    // is false. isfinite rejects an infinite or NaN longitude.
    if (Empty() || !(std::abs(latitude) <= 90.0) || !std::isfinite(longitude)) return std::nullopt;
    // For example, 190 becomes -170 and -200 becomes 160.
    longitude = std::remainder(longitude, 360.0);  // -180..180
    places::SearchWindow window = places::WindowAround(latitude, longitude, places::kReachKm);
    places::DistanceFrom from(latitude);
    places::PlaceChoice choice;
    for (int row = window.FirstRow; row <= window.LastRow; ++row) {
        for (int i = 0; i < window.ColumnCount; ++i) {
            // A double modulo wraps columns across the antimeridian in either direction: -2
            // becomes 358 and 361 becomes 1.
            int column = ((window.FirstColumn + i) % format::kColumns + format::kColumns) % format::kColumns;
            // The cell's south edge is at row - 90 and its west edge at column - 180, each
            // measured from the point; the longitude is taken the short way round.
            Cell cell{row, column, row - 90.0 - latitude, places::LongitudeDifference(column - 180.0, longitude)};
            ConsiderCell(cell, window, from, choice);
        }
    }
    std::optional<uint32_t> chosen = choice.Chosen();
    if (!chosen) return std::nullopt;
    return PlaceAt(*chosen);
}

void PlaceTable::ConsiderCell(const Cell& cell, const places::SearchWindow& window, const places::DistanceFrom& from,
                              places::PlaceChoice& choice) const
{
    // A cell's places run from its own bound to the next entry's bound; the last cell ends at the
    // sentinel.
    const uint8_t* bounds = &bytes_[cellsAt_ + (size_t(cell.Row) * format::kColumns + cell.Column) * 4];
    const uint8_t* records = &bytes_[placesAt_];
    auto key = [&](uint32_t place) { return format::OrderKey(records + size_t{place} * format::kPlaceBytes); };
    // The part of the cell in reach, in its steps: strips and longitudes.
    const double south = cell.Row - 90.0;
    // A latitude step shifted right by 12 gives a strip from 0 to 15. Clamping maps the parts of
    // the window outside the cell to the first or last strip; a south edge 0.1 degrees into the
    // cell is step 6,553, which is strip 1.
    const int firstStrip = StepIn((window.SouthLatitude - south) * format::kStepsPerDegree) >> format::kStripShift;
    const int lastStrip = StepIn((window.NorthLatitude - south) * format::kStepsPerDegree) >> format::kStripShift;
    // The west edge is rounded up and the east edge truncated, so only whole steps inside the
    // reach are searched.
    const uint32_t west = StepIn(std::ceil((-window.LongitudeReach - cell.WestFromPoint) * format::kStepsPerDegree));
    const uint32_t east = StepIn((window.LongitudeReach - cell.WestFromPoint) * format::kStepsPerDegree);
    uint32_t first = format::ReadU32(bounds);
    const uint32_t end = format::ReadU32(bounds + 4);
    for (int strip = firstStrip; strip <= lastStrip; ++strip) {
        // The first place of the strip in reach, by halves (the cell is in order of strip and longitude).
        const uint32_t lowest = uint32_t(strip) << 16 | west, highest = uint32_t(strip) << 16 | east;
        // This is a lower-bound search. `first` carries over from the previous strip because keys
        // only grow, so each strip's search starts where the previous scan stopped.
        for (uint32_t count = end - first; count > 0;) {
            uint32_t half = count / 2;
            if (key(first + half) < lowest) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        // A place in the right longitude range may still lie outside the latitude band;
        // PlaceChoice drops any place beyond 30 km.
        for (; first < end && key(first) <= highest; ++first) {
            const uint8_t* record = records + size_t{first} * format::kPlaceBytes;
            // A place's offset from the point is the cell corner's offset plus its in-cell steps
            // divided by 65,536.
            double squaredKm =
                from.SquaredKm(cell.SouthFromPoint + format::ReadU16(record) / format::kStepsPerDegree,
                               cell.WestFromPoint + format::ReadU16(record + 2) / format::kStepsPerDegree);
            // The radius comes from the table computed at load, indexed by the record's population
            // bucket.
            choice.Consider(first, squaredKm, radiusKm_[record[8]]);
        }
    }
}

}  // namespace imagesaver
