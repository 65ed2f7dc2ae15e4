// The layout of places.bin, the place table that tools/places/pack_places.js
// writes at build time (the two change together). Every number is little-
// endian; nothing is aligned.
//
//   header    "ISPL", u16 version, u16 zero, u32 CRC-32 of every byte after it
//   counts    u32 places, u32 countries, u32 string pool bytes
//   cells     u32 x (180 * 360 + 1): the first place of each one-degree cell,
//             row by row from the south pole (row = floor(lat + 90)), each
//             row from 180 degrees west (column = floor(lon + 180)); the last
//             entry is the place count. Cells do not overlap and are in order.
//   places    10 bytes each: u16 latitude and u16 longitude inside the
//             cell in 1/65536 of a degree (1.7 m), u24 name (a string),
//             u8 country, u8 population bucket, u8 kind. In order of cell;
//             inside a cell, of strip (latitude / 4096: 16 strips of 1/16
//             degree) and inside a strip, of longitude.
//   countries 5 bytes each: two letters (ISO 3166) and u24 English name
//   strings   u8 length and that many bytes of UTF-8, each referred to by
//             its offset in the pool
//
// The population bucket is round(8 * log2(population)), 0 when unknown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imagesaver::places_format {

inline constexpr char kMagic[4] = {'I', 'S', 'P', 'L'};
inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kHeaderBytes = 12;  // magic, version, zero, checksum
inline constexpr size_t kCountsBytes = 12;
inline constexpr int kRows = 180;
inline constexpr int kColumns = 360;
inline constexpr size_t kCellCount = size_t{kRows} * kColumns;
inline constexpr size_t kPlaceBytes = 10;
inline constexpr size_t kCountryBytes = 5;
inline constexpr double kStepsPerDegree = 65536.0;
inline constexpr int kStripShift = 12;
inline constexpr int kStrips = 16;

enum class Kind : uint8_t {
    Place = 0,    // a town or village
    Seat = 1,     // the seat of an administrative division or of a government
    Capital = 2,  // a country's capital
};

inline uint32_t ReadU16(const uint8_t* p) { return p[0] | uint32_t{p[1]} << 8; }
inline uint32_t ReadU24(const uint8_t* p) { return ReadU16(p) | uint32_t{p[2]} << 16; }
inline uint32_t ReadU32(const uint8_t* p) { return ReadU24(p) | uint32_t{p[3]} << 24; }

// The order of places inside a cell: strip, then longitude.
inline uint32_t OrderKey(const uint8_t* place) { return (ReadU16(place) >> kStripShift) << 16 | ReadU16(place + 2); }

}  // namespace imagesaver::places_format
