// libFuzzer entry point: the HEIC and AVIF decoder on arbitrary bytes.
#include "fuzz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return imagesaver::FuzzDecode(imagesaver::PictureFormat::Heif, data, size);
}
