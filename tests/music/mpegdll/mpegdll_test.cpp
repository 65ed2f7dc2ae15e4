// The decoder library as the MP3 player sees it: loaded by path, entry points
// by name, the test tone (1.0 s, 440 Hz, stereo, 44100 Hz, 128 kbit/s) decoded
// to WAV files and played on the default device, which on a machine without
// sound plays silently at real-time pace.
#include "exported_names.h"
#include "memory_stream.h"
#include "mpegdll_library.h"
#include "testkit/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace imagesaver::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace imagesaver::mpegdll;

// This is the tone's length in milliseconds, which GetLength, the WAV durations and the positions
// are compared against.
constexpr int kToneMs = 1000;
// lame adds encoder delay and padding; the library leaves most of it out.
constexpr int kToleranceMs = 60;
// These are the device numbers passed to SetOutputDevice: 0 plays on the default device, 2 writes
// the WAV file named in the same call.
constexpr int32_t kDeviceMapper = 0, kDeviceWav = 2;

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream in(Utf8Path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

uint32_t Le(const std::string& b, size_t at, int bytes)
{
    uint32_t value = 0;
    // The bytes are read little-endian, last byte first. For example, 44 AC 00 00 gives 0xAC44 =
    // 44100.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return value;
}

// A WAV file as the library writes it: the 44-byte header, then the samples.
struct Wav {
    std::string bytes;
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;

    explicit Wav(const std::string& path) : bytes(ReadBytes(path))
    {
        if (bytes.size() < 44) return;
        // The offsets are those of the fixed 44-byte header: channels at 22, rate at 24, bits per
        // sample at 34.
        channels = static_cast<int>(Le(bytes, 22, 2));
        rate = static_cast<int>(Le(bytes, 24, 4));
        bits = static_cast<int>(Le(bytes, 34, 2));
        // Everything after the header is taken as 16-bit samples; an odd trailing byte is dropped.
        // A file shorter than 44 bytes leaves zeros and no samples.
        samples.resize((bytes.size() - 44) / 2);
        std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    }
    // The RIFF structure is whole and its sizes match the file.
    bool Valid() const
    {
        // The RIFF size must equal the file size minus 8. The format chunk must be 16 bytes of PCM
        // (format 1). The byte rate must equal the rate times the block size, and the block size
        // must be two bytes per channel, so only 16-bit samples pass. The data size must equal the
        // file size minus 44.
        return bytes.size() >= 44 && bytes.compare(0, 4, "RIFF") == 0 && Le(bytes, 4, 4) == bytes.size() - 8 &&
               bytes.compare(8, 8, "WAVEfmt ") == 0 && Le(bytes, 16, 4) == 16 && Le(bytes, 20, 2) == 1 &&
               Le(bytes, 28, 4) == Le(bytes, 24, 4) * Le(bytes, 32, 2) && Le(bytes, 32, 2) == Le(bytes, 22, 2) * 2 &&
               bytes.compare(36, 4, "data") == 0 && Le(bytes, 40, 4) == bytes.size() - 44;
    }
    // Samples are interleaved, so frames = samples / channels. For example, 88200 samples, 2
    // channels and 44100 Hz give 1000 ms.
    int DurationMs() const { return rate && channels ? static_cast<int>(samples.size() * 1000 / channels / rate) : 0; }
    // Sign changes of the left channel per second: twice the tone's frequency.
    double CrossingsPerSecond() const
    {
        int crossings = 0;
        // Stepping by two compares left-channel samples only, assuming stereo. A 440 Hz sine
        // changes sign twice per cycle, so about 880 changes per second are expected.
        for (size_t i = 2; i < samples.size(); i += 2) crossings += (samples[i] < 0) != (samples[i - 2] < 0);
        return DurationMs() ? crossings * 1000.0 / DurationMs() : 0;
    }
    double Rms() const
    {
        double sum = 0;
        for (int16_t s : samples) sum += double(s) * s;
        // A sine of peak 16384 has an RMS of 16384 / √2, about 11585.
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

class MpegDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body.
        ASSERT_TRUE(library_.Loaded()) << MPEGDLL_PATH;
        // The message after an ASSERT is built only when it fails, so front() is never called on
        // an empty list.
        ASSERT_TRUE(library_.Missing().empty()) << library_.Missing().front();
        // Init must return 1 before any other entry point is used.
        ASSERT_EQ(api.Init(), 1);
    }
    void TearDown() override
    {
        // Deinit runs only when the library loaded and its entry points resolved.
        if (library_.Loaded() && api.Deinit) api.Deinit();
    }

    // The library sets this byte from its own thread through the pointer handed to Play, hence the
    // atomic acquire load.
    bool Ended() const { return __atomic_load_n(&ended, __ATOMIC_ACQUIRE) != 0; }
    // Waits for the ended byte; false after `limit`.
    bool WaitEnded(std::chrono::milliseconds limit = 10s) const
    {
        // The byte is polled every 5 ms until the deadline passes.
        const auto deadline = Clock::now() + limit;
        while (!Ended()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    void OpenTone()
    {
        // Mode 0 with every procedure null opens the named file.
        api.Open(TONE_MP3_PATH, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(api.LastError(), 0);
    }
    void OpenStream(MemoryStream& stream)
    {
        // Mode 1 reads through the six procedures instead, with &stream passed back as each one's
        // self.
        api.Open(nullptr, 1, MemoryStream::OpenProc, MemoryStream::CloseProc, MemoryStream::RestartProc,
                 MemoryStream::ReadProc, MemoryStream::SeekProc, MemoryStream::SizeProc, &stream);
    }
    // Plays the open stream from `start` to `end` into the WAV file `name` and waits for the end.
    Wav PlayToWav(const std::string& name, int32_t start = 0, int32_t end = 0)
    {
        // The output file name is set before each Play, so each call overwrites the named file.
        api.SetOutputDevice(kDeviceWav, (temp.Path() + name).c_str());
        EXPECT_EQ(api.Play(start, end, &ended), 0);
        EXPECT_TRUE(WaitEnded());
        EXPECT_EQ(api.GetPlayerMode(), kModeEnded);
        return Wav(temp.Path() + name);
    }

    // library_ is declared before api, so it is built before api binds to its entry points.
    MpegLibrary library_{MPEGDLL_PATH};
    const EntryPoints& api = library_.Api();
    TempFolder temp;
    // The library writes this byte from its own thread after Play, which is why it is volatile and
    // read atomically.
    volatile uint8_t ended = 0;
};

// The library exports the entry points under their names, and nothing else.
TEST(MpegDllExports, AreTheEntryPointsAndNothingElse)
{
    // Both lists are sorted, so the order of kExportNames does not matter.
    std::vector<std::string> expected(std::begin(kExportNames), std::end(kExportNames));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ExportedNames(MPEGDLL_PATH), expected);
}

TEST_F(MpegDllTest, OpenReportsTheStreamAndCloseForgetsIt)
{
    OpenTone();
    EXPECT_EQ(api.GetPlayerMode(), kModeOpened);
    EXPECT_NEAR(api.GetLength(), kToneMs, kToleranceMs);
    EXPECT_EQ(api.GetFrequency(), 44100);
    EXPECT_EQ(api.GetBitrate(), 128);
    EXPECT_EQ(api.GetLayer(), 3);
    // A freshly opened stream starts at position 0.
    EXPECT_EQ(api.GetCurrentPos(), 0);

    api.Close();
    EXPECT_EQ(api.LastError(), 0);
    EXPECT_EQ(api.GetPlayerMode(), kModeClosed);
    // After Close the length reads 0.
    EXPECT_EQ(api.GetLength(), 0);
}

TEST_F(MpegDllTest, PlaysRangesToWavFiles)
{
    struct Case {
        int32_t start, end, expectedMs;
    };
    // The cases are: the whole tone; 250 to 750 ms, giving 500 ms; 600 ms with an end of 0, which
    // plays to the end and gives 400 ms; and an end of 5000 ms, past the tone, which stops at its
    // real end.
    const Case cases[] = {{0, 0, kToneMs}, {250, 750, 500}, {600, 0, kToneMs - 600}, {0, 5000, kToneMs}};
    OpenTone();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
        const Wav wav = PlayToWav("range.wav", c.start, c.end);
        ASSERT_TRUE(wav.Valid());
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_NEAR(wav.DurationMs(), c.expectedMs, kToleranceMs);
        EXPECT_NEAR(wav.CrossingsPerSecond(), 880, 880 * 0.05);
        EXPECT_GT(wav.Rms(), 8000);  // a half-scale sine: about 11600
        // After a range, the position is its start plus what was played, for example 250 + 500 =
        // 750.
        EXPECT_NEAR(api.GetCurrentPos(), c.start + wav.DurationMs(), kToleranceMs);
    }
}

// File names reach the library as UTF-8; one that is not UTF-8 is a name in
// the system's ANSI code page (on Linux, a name's bytes as they are).
TEST_F(MpegDllTest, OpensAndWritesFilesNamedInAnyScript)
{
#ifdef _WIN32
    // The name's bytes 0xEB and 0xE9 stand for ë and é only in code page 1252.
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI name is Windows-1252's";
    const std::string ansiOnDisk = "Zoë café.mp3";
#else
    const std::string ansiOnDisk = "Zo\xEB caf\xE9.mp3";
#endif
    const std::string ansiName = "Zo\xEB caf\xE9.mp3";
    // The tone is copied under three names. On Windows the third is written through its Unicode
    // name; on Linux as its raw bytes.
    for (const std::string& onDisk : {std::string("音楽.mp3"), std::string("party 🎉.mp3"), ansiOnDisk})
        std::filesystem::copy_file(Utf8Path(TONE_MP3_PATH), Utf8Path(temp.Path() + onDisk));
    // The first two names are valid UTF-8. The third is not, so the library must read it in the
    // ANSI code page.
    for (const std::string& name : {std::string("音楽.mp3"), std::string("party 🎉.mp3"), ansiName}) {
        SCOPED_TRACE(name);
        api.Open((temp.Path() + name).c_str(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(api.LastError(), 0);
        // The output file also has a non-Latin name, so the check covers writing as well as
        // opening.
        EXPECT_NEAR(PlayToWav("Привет 夜景.wav").DurationMs(), kToneMs, kToleranceMs);
        api.Close();
    }
}

TEST_F(MpegDllTest, RestartWritesTheRangeAgain)
{
    OpenTone();
    const Wav first = PlayToWav("first.wav", 100, 400);
    api.SetOutputDevice(kDeviceWav, (temp.Path() + "again.wav").c_str());
    // Restart replays the last range, 100 to 400 ms, into the newly named file, which must match
    // byte for byte.
    api.Restart();
    EXPECT_EQ(api.LastError(), 0);
    ASSERT_TRUE(WaitEnded());
    EXPECT_EQ(Wav(temp.Path() + "again.wav").bytes, first.bytes);
}

TEST_F(MpegDllTest, StreamProceduresGiveTheFilesSamples)
{
    struct Range {
        int32_t start, end;
    };
    // After a range ending at 750 ms, the third range needs the stream to go back to the start.
    const Range ranges[] = {{0, 0}, {250, 750}, {0, 0}};  // the last one goes back
    std::vector<std::string> fromFile;
    OpenTone();
    // These file-based outputs are the references for the stream runs below.
    for (const Range& r : ranges) fromFile.push_back(PlayToWav("file.wav", r.start, r.end).bytes);

    for (const bool nonseekable : {false, true}) {
        SCOPED_TRACE(nonseekable ? "nonseekable" : "seekable");
        MemoryStream stream{ReadBytes(TONE_MP3_PATH), nonseekable};
        OpenStream(stream);
        ASSERT_EQ(api.LastError(), 0);
        EXPECT_EQ(stream.opens, 1);
        EXPECT_NEAR(api.GetLength(), kToneMs, kToleranceMs);
        for (size_t i = 0; i < std::size(ranges); ++i) {
            // Playback through the procedures must give exactly the bytes the file gave.
            EXPECT_EQ(PlayToWav("stream.wav", ranges[i].start, ranges[i].end).bytes, fromFile[i]) << i;
        }
        api.Restart();
        ASSERT_TRUE(WaitEnded());
        EXPECT_EQ(Wav(temp.Path() + "stream.wav").bytes, fromFile.back());
        // Going back to the start: a seek, or the restart procedure.
        EXPECT_EQ(stream.restarts > 0, nonseekable);

        api.Seek(100);
        // On a nonseekable stream, Seek fails with error 4.
        EXPECT_EQ(api.LastError(), nonseekable ? 4 : 0);
        api.Close();
        EXPECT_EQ(stream.closes, 1);
        // Every procedure must have been handed back the context its open procedure gave out.
        EXPECT_FALSE(stream.wrongContext);
    }
}

TEST_F(MpegDllTest, ErrorsAreReportedAndClearedByTheNextCall)
{
    // temp.Write returns the path of a 4096-byte file of 'x' characters.
    const std::string notMp3 = temp.Write("text.mp3", std::string(4096, 'x'));
    const std::string noFolder = temp.Path() + "missing/out.wav";
    struct Case {
        const char* what;
        std::function<void()> call;
        int32_t error;
    };
    auto open = [this](const char* file) {
        api.Open(file, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    // Each case names a call and the error code it must leave behind: 3 for a file that cannot be
    // opened as MPEG audio, 2 for a call made in the wrong mode, and 5 for output that cannot be
    // set up.
    const Case cases[] = {
        {"Open of a missing file", [&] { open((temp.Path() + "none.mp3").c_str()); }, 3},
        {"Open of a file without MPEG audio", [&] { open(notMp3.c_str()); }, 3},
        {"Play with nothing open", [&] { EXPECT_NE(api.Play(0, 0, &ended), 0); }, 2},
        {"Seek with nothing open", [&] { api.Seek(10); }, 2},
        {"Restart before any Play", [&] { open(TONE_MP3_PATH), api.Restart(); }, 2},
        {"Pause when not playing", [&] { open(TONE_MP3_PATH), api.Pause(0); }, 2},
        {"Resume when not paused", [&] { open(TONE_MP3_PATH), api.Pause(1); }, 2},
        {"an unknown output device", [&] { api.SetOutputDevice(7, nullptr); }, 5},
        {"a WAV file that cannot be created",
         [&] {
             open(TONE_MP3_PATH);
             api.SetOutputDevice(kDeviceWav, noFolder.c_str());
             EXPECT_NE(api.Play(0, 0, &ended), 0);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing first makes each case start with nothing open.
        api.Close();
        c.call();
        EXPECT_EQ(api.LastError(), c.error);
        EXPECT_EQ(api.LastError(), c.error);  // asking again changes nothing
        // Any later call clears the error, and GetPlayerMode serves here as that call.
        api.GetPlayerMode();
        EXPECT_EQ(api.LastError(), 0);
    }
    // A failed Open leaves the player closed.
    open(notMp3.c_str());
    EXPECT_EQ(api.GetPlayerMode(), kModeClosed);
}

// The default device: real-time pace (silent where there is no sound card), the modes on the way.
TEST_F(MpegDllTest, DevicePlaybackPausesStopsAndEndsOnItsOwn)
{
    OpenTone();
    api.SetOutputDevice(kDeviceMapper, nullptr);
    api.SetPriority(1);
    const auto started = Clock::now();
    ASSERT_EQ(api.Play(0, 0, &ended), 0);
    EXPECT_EQ(api.GetPlayerMode(), kModePlaying);
    // ResetPlayerMode during playback is refused with error 2.
    api.ResetPlayerMode();
    EXPECT_EQ(api.LastError(), 2);

    std::this_thread::sleep_for(150ms);
    api.Pause(0);
    EXPECT_EQ(api.GetPlayerMode(), kModePaused);
    // Audio already handed to the device still plays and advances the position, so the position is
    // read only after this wait.
    std::this_thread::sleep_for(200ms);  // the chunk under way lands
    const int32_t pausedAt = api.GetCurrentPos();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(api.GetCurrentPos(), pausedAt);
    api.Pause(1);
    EXPECT_EQ(api.GetPlayerMode(), kModePlaying);

    ASSERT_TRUE(WaitEnded());
    // The tone lasts 1000 ms; 900 ms is a lower bound that decoding at full speed would not reach.
    EXPECT_GE(Clock::now() - started, 900ms);  // real time, not as fast as decoding
    EXPECT_EQ(api.GetPlayerMode(), kModeEnded);
    EXPECT_NEAR(api.GetCurrentPos(), api.GetLength(), kToleranceMs);

    // Restart after the end plays again and clears the ended byte.
    api.Restart();
    EXPECT_EQ(api.GetPlayerMode(), kModePlaying);
    EXPECT_FALSE(Ended());
    api.Stop();
    EXPECT_EQ(api.LastError(), 0);
    EXPECT_EQ(api.GetPlayerMode(), kModeStopped);
    // Stop returns the position to 0 without setting the ended byte.
    EXPECT_EQ(api.GetCurrentPos(), 0);
    EXPECT_FALSE(Ended());
    api.ResetPlayerMode();
    // ResetPlayerMode after Stop returns the player to the opened mode.
    EXPECT_EQ(api.GetPlayerMode(), kModeOpened);
}

TEST_F(MpegDllTest, SeekMovesPlaybackAndThePosition)
{
    OpenTone();
    api.SetOutputDevice(kDeviceMapper, nullptr);
    ASSERT_EQ(api.Play(0, 0, &ended), 0);
    api.Pause(0);
    // Seeking while paused moves the position at once, before playback resumes.
    api.Seek(800);
    EXPECT_EQ(api.LastError(), 0);
    EXPECT_EQ(api.GetCurrentPos(), 800);
    api.Pause(1);
    // From here on playback never shows a position before the jump.
    int32_t lowest = api.GetCurrentPos();
    // The loop polls until the ended byte is set or playback leaves the playing mode.
    while (!Ended() && api.GetPlayerMode() == kModePlaying) {
        lowest = std::min(lowest, api.GetCurrentPos());
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(WaitEnded());
    EXPECT_GE(lowest, 800);

    api.Stop();
    // Seek also works while stopped.
    api.Seek(300);
    EXPECT_EQ(api.LastError(), 0);
    EXPECT_EQ(api.GetCurrentPos(), 300);
    // A seek past the end stops at the tone's length.
    api.Seek(kToneMs * 5);
    EXPECT_EQ(api.GetCurrentPos(), api.GetLength());
}

}  // namespace
}  // namespace imagesaver::testing
