// Writes the decoder tests' source tone to the WAV file named by its argument:
// 1.0 s of a 440 Hz sine at half scale, 44100 Hz, stereo (the right channel a
// quarter turn behind the left), 16-bit PCM. Built and run on the build host.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kRate = 44100, kFrames = 44100, kChannels = 2;
constexpr double kHz = 440.0, kAmplitude = 16384.0, kPi = 3.14159265358979323846;

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const char* text)
{
    while (*text) out.push_back(static_cast<uint8_t>(*text++));
}

std::vector<uint8_t> ToneWav()
{
    const uint32_t dataBytes = kFrames * kChannels * 2;
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, kChannels, 2);
    Put(out, kRate, 4);
    Put(out, kRate * kChannels * 2, 4);
    Put(out, kChannels * 2, 2);
    Put(out, 16, 2);
    PutText(out, "data");
    Put(out, dataBytes, 4);
    for (uint32_t n = 0; n < kFrames; ++n) {
        const double phase = 2 * kPi * kHz * n / kRate;
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(kAmplitude * std::sin(phase)))), 2);
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(kAmplitude * std::sin(phase - kPi / 2)))), 2);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tone OUT.wav\n");
        return 2;
    }
    const std::vector<uint8_t> wav = ToneWav();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
