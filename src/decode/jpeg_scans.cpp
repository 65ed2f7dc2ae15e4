#include "decode/jpeg_scans.h"

#include <algorithm>
#include <cstring>

namespace imagesaver::decode {
namespace {

constexpr uint8_t kSof0 = 0xC0, kRst0 = 0xD0, kRst7 = 0xD7, kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA;

// Markers taken to stand alone, without a length: the start of image, the restart markers, and
// TEM and the reserved codes below the first frame marker. The library passes over a restart
// marker anywhere and over a reserved code inside a scan that has restarts (it fails on one
// anywhere else), so a length read after one could hide scans the library goes on to decode.
bool StandsAlone(uint8_t marker) { return marker < kSof0 || marker == kSoi || (marker >= kRst0 && marker <= kRst7); }

// The offset of the code of the first marker at or after `at`: 0xFF, any number of 0xFF fill
// bytes, then a code that is not 0x00 (0xFF 0x00 is a 0xFF byte of entropy-coded data). Bytes
// before it are skipped, whether a scan's data or garbage. The end of the bytes when none is left.
size_t NextMarker(Bytes bytes, size_t at)
{
    while (at < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (!found) break;
        at = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes.data()) + 1;
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at < bytes.size() && bytes[at] != 0x00) return at;
    }
    return bytes.size();
}

uint64_t BlocksOf(int id, std::span<const JpegComponentBlocks> components)
{
    const auto found =
        std::find_if(components.begin(), components.end(), [id](const JpegComponentBlocks& c) { return c.Id == id; });
    return found == components.end() ? 0 : found->Blocks;
}

// The blocks of the components a scan header lists; `header` is the segment after its length.
uint64_t ScanBlocks(Bytes header, std::span<const JpegComponentBlocks> components)
{
    if (header.empty()) return 0;
    const size_t listed = std::min<size_t>(header[0], (header.size() - 1) / 2);
    uint64_t blocks = 0;
    for (size_t i = 0; i < listed; ++i) blocks += BlocksOf(header[1 + 2 * i], components);
    return blocks;
}

}  // namespace

JpegScanCount CountJpegScans(Bytes bytes, std::span<const JpegComponentBlocks> components)
{
    JpegScanCount count;
    for (size_t at = NextMarker(bytes, 0); at < bytes.size(); at = NextMarker(bytes, at)) {
        const uint8_t marker = bytes[at++];
        if (marker == kEoi) break;
        if (StandsAlone(marker)) continue;
        if (at + 2 > bytes.size()) break;
        // A length below 2 covers the length alone, to the library too.
        const size_t length = std::max<size_t>(size_t{bytes[at]} << 8 | bytes[at + 1], 2);
        if (at + length > bytes.size()) break;  // the library meets the end of the data inside it
        if (marker == kSos) {
            ++count.Scans;
            count.Blocks += ScanBlocks(bytes.subspan(at + 2, length - 2), components);
        }
        at += length;
    }
    return count;
}

}  // namespace imagesaver::decode
