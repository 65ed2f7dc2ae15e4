// What a picture file says about itself, read from its EXIF, IPTC and XMP:
// when it was taken, its title and description, the camera and where.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
namespace imagesaver {
// The moment a picture was taken, as the camera's clock read it (no zone).
struct TakenTime {
    int Year = 0, Month = 0, Day = 0;  // 1..12, 1..31
    int Hour = 0, Minute = 0, Second = 0;
    bool operator==(const TakenTime&) const = default;
};
struct GeoPoint {
    double Latitude = 0, Longitude = 0;  // degrees, north and east positive
};
struct PictureMetadata {
    std::optional<TakenTime> Taken;  // EXIF DateTimeOriginal, else DateTimeDigitized, else XMP photoshop:DateCreated /
                                     // xmp:CreateDate, else EXIF DateTime
    std::string Title;               // XMP dc:title, else IPTC Object Name, else EXIF ImageDescription
    std::string Description;  // XMP dc:description, else IPTC Caption-Abstract, else EXIF ImageDescription unless it
                              // became the title
    std::string Camera;       // CameraName(make, model)
    std::optional<GeoPoint> Location;  // EXIF GPS, refs applied; none when absent or out of range
};
// Reads a whole picture file's metadata (JPEG, PNG, WebP, HEIC, AVIF; other
// formats give nothing). Never throws: corrupt or oversized metadata leaves
// the fields it spoils empty. Text is UTF-8, trimmed, control characters dropped.
PictureMetadata ReadPictureMetadata(std::span<const uint8_t> file) noexcept;
// "Canon" + "Canon EOS R6" -> "Canon EOS R6"; "NIKON CORPORATION" + "NIKON D750" -> "NIKON D750";
// "Apple" + "iPhone 12" -> "Apple iPhone 12": the make is left out when the model starts with its first word.
std::string CameraName(std::string_view make, std::string_view model);
}  // namespace imagesaver
