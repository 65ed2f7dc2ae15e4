// A picture's EXIF orientation through libexif. The block is taken as it is
// (no entries added or mended by the library); anything broken or missing
// reads as 1, the picture as stored.
#include <libexif/exif-data.h>

#include <cstring>
#include <memory>
#include <vector>

#include "decode/formats.h"

namespace imagesaver::decode {

namespace {

constexpr unsigned char kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

}  // namespace

uint8_t ExifOrientation(Bytes exif)
{
    // libexif reads a block that starts with its header; a bare TIFF structure gets one.
    std::vector<uint8_t> block;
    if (exif.size() < sizeof kExifHeader || std::memcmp(exif.data(), kExifHeader, sizeof kExifHeader) != 0) {
        block.assign(kExifHeader, kExifHeader + sizeof kExifHeader);
        block.insert(block.end(), exif.begin(), exif.end());
        exif = block;
    }
    if (exif.size() > 0xFFFFFFFFu) return 1;
    const std::unique_ptr<ExifData, ExifDataUnref> data(exif_data_new());
    if (!data) return 1;
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), exif.data(), static_cast<unsigned int>(exif.size()));
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2 || !entry->data)
        return 1;
    const ExifShort value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return value >= 1 && value <= 8 ? static_cast<uint8_t>(value) : 1;
}

}  // namespace imagesaver::decode
