// ReadPictureMetadata through exiv2, reading the file from memory.
#include <climits>
#include <exiv2/bmffimage.hpp>
#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>
#include <mutex>
#include <vector>

#include "metadata/gps_position.h"
#include "metadata/heif_exif.h"
#include "metadata/metadata_blocks.h"
#include "metadata/metadata_text.h"
#include "metadata/picture_metadata.h"
#include "metadata/taken_time.h"

namespace imagesaver {

namespace {

// A file whose metadata blocks declare more than this is passed over whole:
// real pictures carry tens of kilobytes.
constexpr uint64_t kMetadataLimit = 4 << 20;

// The XMP toolkit's lock around the namespaces it registers while it parses,
// so that pictures may be read on several threads at once.
void LockXmpToolkit(void* mutex, bool lock)
{
    if (lock)
        static_cast<std::recursive_mutex*>(mutex)->lock();
    else
        static_cast<std::recursive_mutex*>(mutex)->unlock();
}

// exiv2's process-wide state, set once before the first read: it prints
// nothing, reads HEIC and AVIF (off by default in 0.27), and its XMP toolkit
// is initialised here, with its lock, because its own lazy initialisation is
// not thread-safe.
void PrepareExiv2()
{
    static std::recursive_mutex xmpToolkit;
    static const bool prepared = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true);
        return Exiv2::XmpParser::initialize(LockXmpToolkit, &xmpToolkit);
    }();
    (void)prepared;
}

bool IsReadFormat(int type)
{
    return type == Exiv2::ImageType::jpeg || type == Exiv2::ImageType::png || type == Exiv2::ImageType::webp ||
           type == Exiv2::ImageType::bmff;
}

// Runs one field's extraction; whatever exiv2 throws on a spoiled value
// leaves that field empty and the others as read.
template <class Extract>
auto Guarded(Extract extract) noexcept -> decltype(extract())
{
    try {
        return extract();
    } catch (...) {
        return {};
    }
}

std::string ExifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : CleanMetadataText(found->toString());
}

std::string IptcText(const Exiv2::IptcData& iptc, const char* key)
{
    const auto found = iptc.findKey(Exiv2::IptcKey(key));
    return found == iptc.end() ? std::string() : CleanMetadataText(found->toString());
}

// A language alternative gives its default language, else its first
// non-empty entry; any other XMP value its text.
std::string XmpText(const Exiv2::XmpData& xmp, const char* key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found == xmp.end()) return {};
    const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&found->value());
    if (!alternatives) return CleanMetadataText(found->toString());
    const auto standard = alternatives->value_.find("x-default");
    if (standard != alternatives->value_.end()) {
        std::string text = CleanMetadataText(standard->second);
        if (!text.empty()) return text;
    }
    for (const auto& [language, text] : alternatives->value_) {
        std::string cleaned = CleanMetadataText(text);
        if (!cleaned.empty()) return cleaned;
    }
    return {};
}

std::optional<TakenTime> ReadTaken(const Exiv2::Image& image)
{
    using Source = std::string (*)(const Exiv2::Image&);
    static constexpr Source kSources[] = {
        [](const Exiv2::Image& i) { return ExifText(i.exifData(), "Exif.Photo.DateTimeOriginal"); },
        [](const Exiv2::Image& i) { return ExifText(i.exifData(), "Exif.Photo.DateTimeDigitized"); },
        [](const Exiv2::Image& i) { return XmpText(i.xmpData(), "Xmp.photoshop.DateCreated"); },
        [](const Exiv2::Image& i) { return XmpText(i.xmpData(), "Xmp.xmp.CreateDate"); },
        [](const Exiv2::Image& i) { return ExifText(i.exifData(), "Exif.Image.DateTime"); },
    };
    for (Source source : kSources) {
        if (auto taken = Guarded([&] { return ParseTakenTime(source(image)); })) return taken;
    }
    return std::nullopt;
}

// The rationals of an unsigned-rational GPS tag; nothing for another type.
std::vector<ExifRational> GpsRationals(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end()) return {};
    const auto* rationals = dynamic_cast<const Exiv2::URationalValue*>(&found->value());
    if (!rationals) return {};
    std::vector<ExifRational> out;
    for (const auto& [numerator, denominator] : rationals->value_) out.emplace_back(numerator, denominator);
    return out;
}

std::optional<GeoPoint> ReadLocation(const Exiv2::ExifData& exif)
{
    const auto latitude = GpsRationals(exif, "Exif.GPSInfo.GPSLatitude");
    const auto longitude = GpsRationals(exif, "Exif.GPSInfo.GPSLongitude");
    const std::string latitudeRef = ExifText(exif, "Exif.GPSInfo.GPSLatitudeRef");
    const std::string longitudeRef = ExifText(exif, "Exif.GPSInfo.GPSLongitudeRef");
    return GeoPointFromGps({latitude, latitudeRef}, {longitude, longitudeRef});
}

// Title and description with their fallbacks; EXIF's one description serves
// as the title when nothing better names the picture, and then not again.
void ReadTexts(const Exiv2::Image& image, PictureMetadata& out)
{
    const std::string exifDescription =
        Guarded([&] { return ExifText(image.exifData(), "Exif.Image.ImageDescription"); });
    out.Title = Guarded([&] { return XmpText(image.xmpData(), "Xmp.dc.title"); });
    if (out.Title.empty())
        out.Title = Guarded([&] { return IptcText(image.iptcData(), "Iptc.Application2.ObjectName"); });
    const bool descriptionIsTitle = out.Title.empty();
    if (descriptionIsTitle) out.Title = exifDescription;
    out.Description = Guarded([&] { return XmpText(image.xmpData(), "Xmp.dc.description"); });
    if (out.Description.empty())
        out.Description = Guarded([&] { return IptcText(image.iptcData(), "Iptc.Application2.Caption"); });
    if (out.Description.empty() && !descriptionIsTitle) out.Description = exifDescription;
}

// The EXIF block exiv2 missed in a HEIC or AVIF file, through libheif.
void ReadHeifExif(std::span<const uint8_t> file, Exiv2::Image& image)
{
    std::vector<uint8_t> block;
    const std::span<const uint8_t> tiff = HeifExifBlock(file, kMetadataLimit, block);
    if (!tiff.empty()) Exiv2::ExifParser::decode(image.exifData(), tiff.data(), static_cast<uint32_t>(tiff.size()));
}

PictureMetadata ReadFrom(std::span<const uint8_t> file)
{
    if (file.size() > static_cast<size_t>(LONG_MAX) || LargestMetadataBlock(file) > kMetadataLimit) return {};
    PrepareExiv2();
    auto image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
    if (!image.get() || !IsReadFormat(image->imageType())) return {};
    image->readMetadata();
    if (image->imageType() == Exiv2::ImageType::bmff && image->exifData().empty()) ReadHeifExif(file, *image);
    PictureMetadata out;
    out.Taken = ReadTaken(*image);
    ReadTexts(*image, out);
    out.Camera = Guarded([&] {
        return CameraName(ExifText(image->exifData(), "Exif.Image.Make"),
                          ExifText(image->exifData(), "Exif.Image.Model"));
    });
    out.Location = Guarded([&] { return ReadLocation(image->exifData()); });
    return out;
}

}  // namespace

PictureMetadata ReadPictureMetadata(std::span<const uint8_t> file) noexcept
{
    try {
        return ReadFrom(file);
    } catch (...) {
        return {};
    }
}

}  // namespace imagesaver
