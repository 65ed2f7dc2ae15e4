// libFuzzer entry point: the ICON decoder on arbitrary bytes.
#include "fuzz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return imagesaver::FuzzDecode(imagesaver::PictureFormat::Icon, data, size);
}
