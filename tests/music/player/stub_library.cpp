/*
 * Stands in for the decoder library's exports inside the test process. FakeLoader::Load returns a
 * FakeLibrary whose Export looks a name up in the MPEGDLL_ENTRY_POINTS list and hands back the
 * matching stub function from kStubs, or null for the name set as missingExport. Most stubs write
 * their call into the global stub's calls, keep what they were given (the stream procedures, the
 * end byte) and answer with values the test stored there. Record also sets the answer of LastError
 * for each export, and EndTrack sets the end byte that Play received.
 */
#include "stub_library.h"

#include <atomic>
#include <memory>

namespace imagesaver::testkit {

// The entry points are plain C functions with no context argument, so the state they share has to
// live in this one global.
StubLibrary stub;

namespace {

// Appends "name arguments", or the name alone, then sets lastError from stub.errors for that name,
// or to 0. For example, with errors["Play"] = 5, LastError answers 5 after Play and 0 again after
// the next recorded Stop.
void Record(const std::string& name, const std::string& arguments = "")
{
    stub.calls.push_back(arguments.empty() ? name : name + " " + arguments);
    auto error = stub.errors.find(name);
    stub.lastError = error == stub.errors.end() ? 0 : error->second;
}

std::string Number(int32_t n) { return std::to_string(n); }

extern "C" {
uint8_t StubInit()
{
    // Init does not go through Record, so stub.errors never applies to it; its error comes from
    // initError instead.
    stub.calls.push_back("init");
    stub.lastError = stub.initError;
    return stub.initResult ? 1 : 0;
}
void StubDeinit() { Record("deinit"); }
void StubOpen(const char* name, int32_t stream, MpegStreamOpenProc open, MpegStreamCloseProc close,
              MpegStreamRestartProc restart, MpegStreamReadProc read, MpegStreamSeekProc seek, MpegStreamSizeProc size,
              void* self)
{
    stub.openProc = open;
    stub.closeProc = close;
    stub.restartProc = restart;
    stub.readProc = read;
    stub.seekProc = seek;
    stub.sizeProc = size;
    stub.self = self;
    // "nulls" only when all six procedures and self are null; a single non-null value gives
    // "procs".
    const bool nulls = !open && !close && !restart && !read && !seek && !size && !self;
    Record("Open", (name ? std::string(name) : "(null)") + " " + Number(stream) + (nulls ? " nulls" : " procs"));
}
void StubPause(int32_t resume) { Record("Pause", Number(resume)); }
void StubRestart() { Record("Restart"); }
void StubStop() { Record("Stop"); }
void StubSetPriority(int32_t priority) { Record("SetPriority", Number(priority)); }
void StubSetOutputDevice(int32_t device, const char* name) { Record("SetOutputDevice", Number(device) + " " + name); }
// Keeps the end-byte pointer for EndTrack to set later, and answers with whatever playResult the
// test chose.
int32_t StubPlay(int32_t start, int32_t end, volatile uint8_t* ended)
{
    stub.ended = ended;
    Record("Play", Number(start) + " " + Number(end));
    return stub.playResult;
}
void StubClose() { Record("Close"); }
// These three serve the entry points whose calls the tests do not check: they record nothing and
// leave lastError as it was.
int32_t StubZero() { return 0; }
void StubNothing() {}
void StubSeek(int32_t) {}
int32_t StubGetPlayerMode()
{
    Record("GetPlayerMode");
    return stub.mode;
}
int32_t StubGetCurrentPos()
{
    Record("GetCurrentPos");
    return stub.position;
}
int32_t StubGetLength()
{
    Record("GetLength");
    return stub.length;
}
// Not recorded, so asking for the error neither adds a call nor resets lastError.
int32_t StubLastError() { return stub.lastError; }
}

// The stub behind each entry point, typed as the player resolves it.
constexpr mpegdll::EntryPoints kStubs{
    .Init = StubInit,
    .Deinit = StubDeinit,
    .Open = StubOpen,
    .Pause = StubPause,
    .Restart = StubRestart,
    .Stop = StubStop,
    .SetPriority = StubSetPriority,
    .SetOutputDevice = StubSetOutputDevice,
    .Play = StubPlay,
    .Close = StubClose,
    .GetFrequency = StubZero,
    .GetBitrate = StubZero,
    .GetLayer = StubZero,
    .ResetPlayerMode = StubNothing,
    .Seek = StubSeek,
    .GetPlayerMode = StubGetPlayerMode,
    .GetCurrentPos = StubGetCurrentPos,
    .GetLength = StubGetLength,
    .LastError = StubLastError,
};

// Expands to one test per export, comparing the name with the stringized export name and returning
// the kStubs field for that export; a name outside the list gives nullptr.
void* Address(const std::string& name)
{
#define STUB_ADDRESS(exportName, type, field) \
    if (name == #exportName) return reinterpret_cast<void*>(kStubs.field);
    MPEGDLL_ENTRY_POINTS(STUB_ADDRESS)
#undef STUB_ADDRESS
    return nullptr;
}

class FakeLibrary final : public LoadedLibrary {
public:
    FakeLibrary(const std::string& missing, int& unloads) : missing_(missing), unloads_(unloads) {}
    // unloads_ refers to the loader's counter, so the FakeLoader must outlive every library it
    // handed out.
    ~FakeLibrary() override { ++unloads_; }
    // Lets a test make a single export appear absent while the others still resolve.
    void* Export(const char* name) const override { return name == missing_ ? nullptr : Address(name); }

private:
    std::string missing_;
    int& unloads_;
};

}  // namespace

// Requires a prior Play, because stub.ended is null until then. The const_cast removes volatile so
// that atomic_ref can make the release store the player reads.
void EndTrack() { std::atomic_ref<uint8_t>(*const_cast<uint8_t*>(stub.ended)).store(1, std::memory_order_release); }

std::unique_ptr<LoadedLibrary> FakeLoader::Load(const std::string& path)
{
    // Every path is recorded, including those that a refusing loader turns down.
    paths.push_back(path);
    if (refuse) return nullptr;
    return std::make_unique<FakeLibrary>(missingExport, unloads);
}

}  // namespace imagesaver::testkit
