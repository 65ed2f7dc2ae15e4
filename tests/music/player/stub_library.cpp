#include "stub_library.h"

#include <atomic>
#include <memory>

namespace imagesaver::testkit {

StubLibrary stub;

namespace {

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
    const bool nulls = !open && !close && !restart && !read && !seek && !size && !self;
    Record("Open", (name ? std::string(name) : "(null)") + " " + Number(stream) + (nulls ? " nulls" : " procs"));
}
void StubPause(int32_t resume) { Record("Pause", Number(resume)); }
void StubRestart() { Record("Restart"); }
void StubStop() { Record("Stop"); }
void StubSetPriority(int32_t priority) { Record("SetPriority", Number(priority)); }
void StubSetOutputDevice(int32_t device, const char* name) { Record("SetOutputDevice", Number(device) + " " + name); }
int32_t StubPlay(int32_t start, int32_t end, volatile uint8_t* ended)
{
    stub.ended = ended;
    Record("Play", Number(start) + " " + Number(end));
    return stub.playResult;
}
void StubClose() { Record("Close"); }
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
int32_t StubLastError() { return stub.lastError; }
}

void* Address(const std::string& name)
{
    static const std::map<std::string, void*> exports = {
        {"init", reinterpret_cast<void*>(StubInit)},
        {"deinit", reinterpret_cast<void*>(StubDeinit)},
        {"Open", reinterpret_cast<void*>(StubOpen)},
        {"Pause", reinterpret_cast<void*>(StubPause)},
        {"Restart", reinterpret_cast<void*>(StubRestart)},
        {"Stop", reinterpret_cast<void*>(StubStop)},
        {"SetPriority", reinterpret_cast<void*>(StubSetPriority)},
        {"SetOutputDevice", reinterpret_cast<void*>(StubSetOutputDevice)},
        {"Play", reinterpret_cast<void*>(StubPlay)},
        {"Close", reinterpret_cast<void*>(StubClose)},
        {"GetFrequency", reinterpret_cast<void*>(StubZero)},
        {"GetBitrate", reinterpret_cast<void*>(StubZero)},
        {"GetLayer", reinterpret_cast<void*>(StubZero)},
        {"ResetPlayerMode", reinterpret_cast<void*>(StubNothing)},
        {"Seek", reinterpret_cast<void*>(StubSeek)},
        {"GetPlayerMode", reinterpret_cast<void*>(StubGetPlayerMode)},
        {"GetCurrentPos", reinterpret_cast<void*>(StubGetCurrentPos)},
        {"GetLength", reinterpret_cast<void*>(StubGetLength)},
        {"LastError", reinterpret_cast<void*>(StubLastError)},
    };
    auto entry = exports.find(name);
    return entry == exports.end() ? nullptr : entry->second;
}

class FakeLibrary final : public LoadedLibrary {
public:
    FakeLibrary(const std::string& missing, int& unloads) : missing_(missing), unloads_(unloads) {}
    ~FakeLibrary() override { ++unloads_; }
    void* Export(const char* name) const override { return name == missing_ ? nullptr : Address(name); }

private:
    std::string missing_;
    int& unloads_;
};

}  // namespace

void EndTrack() { std::atomic_ref<uint8_t>(*const_cast<uint8_t*>(stub.ended)).store(1, std::memory_order_release); }

std::unique_ptr<LoadedLibrary> FakeLoader::Load(const std::string& path)
{
    paths.push_back(path);
    if (refuse) return nullptr;
    return std::make_unique<FakeLibrary>(missingExport, unloads);
}

}  // namespace imagesaver::testkit
