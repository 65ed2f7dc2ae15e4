// An in-process stand-in for the decoder library: its 19 entry points record
// their calls into `stub` and answer what the test puts there; FakeLoader
// hands them out by name as a loaded library would.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/loaded_library.h"
#include "music/mpegdll_exports.h"

namespace imagesaver::testkit {

struct StubLibrary {
    std::vector<std::string> calls;         // "Play 0 0", "SetOutputDevice 2 out.wav", ...
    std::map<std::string, int32_t> errors;  // what LastError answers after a call, by export
    bool initResult = true;
    int32_t initError = 0;
    int32_t playResult = 0;
    int32_t length = 1000, position = 0, mode = 0;
    volatile uint8_t* ended = nullptr;  // as given to Play
    // What the last Open received in stream mode.
    MpegStreamOpenProc openProc = nullptr;
    MpegStreamCloseProc closeProc = nullptr;
    MpegStreamRestartProc restartProc = nullptr;
    MpegStreamReadProc readProc = nullptr;
    MpegStreamSeekProc seekProc = nullptr;
    MpegStreamSizeProc sizeProc = nullptr;
    void* self = nullptr;

    int32_t lastError = 0;
};

// Reset by every FakeLoader.
extern StubLibrary stub;

// Sets the library's end-of-track byte as its playback thread would.
void EndTrack();

class FakeLoader final : public LibraryLoader {
public:
    FakeLoader() { stub = StubLibrary{}; }
    std::unique_ptr<LoadedLibrary> Load(const std::string& path) override;

    std::vector<std::string> paths;  // every path asked for
    bool refuse = false;             // no library at any path
    std::string missingExport;       // an export the library lacks
    int unloads = 0;
};

}  // namespace imagesaver::testkit
