// libFuzzer entry point: the EXIF orientation reader on arbitrary blocks
// (with or without the "Exif" header), and the same block inside a JPEG's
// APP1 segment.
#include <cstdlib>
#include <vector>

#include "decode/formats.h"
#include "fuzz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> block(data, data + size);  // exact size, so reads past it are caught
    const uint8_t orientation = imagesaver::decode::ExifOrientation(block);
    if (orientation < 1 || orientation > 8) std::abort();
    if (size > 65000) return 0;
    // The block as a JPEG's APP1 segment, before an end of image: the header reader meets it.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, static_cast<uint8_t>((size + 8) >> 8),
                                 static_cast<uint8_t>(size + 8), 'E', 'x', 'i', 'f', 0, 0};
    jpeg.insert(jpeg.end(), block.begin(), block.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return imagesaver::FuzzDecode(imagesaver::PictureFormat::Jpeg, jpeg.data(), jpeg.size());
}
