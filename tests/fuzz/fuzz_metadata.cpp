// libFuzzer entry point: ReadPictureMetadata on arbitrary files (seeded with
// the metadata tests' JPEG, PNG, WebP, HEIC and AVIF). It must never throw
// nor crash, and what it gives must hold what the type promises.
#include <cstdlib>
#include <vector>

#include "metadata/picture_metadata.h"

namespace {

bool IsClean(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);  // exact size, so reads past it are caught
    const imagesaver::PictureMetadata m = imagesaver::ReadPictureMetadata(file);
    if (!IsClean(m.Title) || !IsClean(m.Description) || !IsClean(m.Camera)) std::abort();
    if (m.Taken && (m.Taken->Month < 1 || m.Taken->Month > 12 || m.Taken->Day < 1 || m.Taken->Day > 31)) std::abort();
    if (m.Location && (m.Location->Latitude < -90 || m.Location->Latitude > 90 || m.Location->Longitude < -180 ||
                       m.Location->Longitude > 180))
        std::abort();
    return 0;
}
