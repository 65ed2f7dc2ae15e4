// A 16-bit PCM WAV file: a 44-byte RIFF header whose sizes are filled in when
// the last sample has been written (Finish, or when the output goes).
#include "audio_out.h"

#include <array>
#include <cstdio>

#include "named_file.h"

namespace imagesaver::mpegdll {
namespace {

constexpr uint32_t kHeaderBytes = 44;

void Put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

std::array<uint8_t, kHeaderBytes> WavHeader(PcmFormat format, uint32_t dataBytes)
{
    const auto channels = static_cast<uint32_t>(format.channels);
    const auto rate = static_cast<uint32_t>(format.rate);
    std::array<uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(&h[4], kHeaderBytes - 8 + dataBytes);
    Put32(&h[16], 16);  // fmt chunk size
    Put16(&h[20], 1);   // PCM
    Put16(&h[22], channels);
    Put32(&h[24], rate);
    Put32(&h[28], rate * channels * 2);  // bytes per second
    Put16(&h[32], channels * 2);         // block align
    Put16(&h[34], 16);                   // bits per sample
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    Put32(&h[40], dataBytes);
    return h;
}

class WavOut final : public AudioOut {
public:
    WavOut(FilePtr file, PcmFormat format) : file_(std::move(file)), format_(format) {}
    ~WavOut() override { Finish(); }
    WavOut(const WavOut&) = delete;
    WavOut& operator=(const WavOut&) = delete;

    bool Write(const int16_t* samples, int64_t frames) override
    {
        if (!file_) return false;
        // Samples are little-endian on every target we build for.
        const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(format_.channels);
        if (std::fwrite(samples, sizeof(int16_t), count, file_.get()) != count) return false;
        dataBytes_ += static_cast<uint32_t>(count * sizeof(int16_t));
        return true;
    }
    void Finish() override
    {
        if (!file_) return;
        const auto header = WavHeader(format_, dataBytes_);
        if (std::fseek(file_.get(), 0, SEEK_SET) == 0) std::fwrite(header.data(), 1, header.size(), file_.get());
        file_.reset();
    }

private:
    FilePtr file_;
    PcmFormat format_;
    uint32_t dataBytes_ = 0;
};

}  // namespace

std::unique_ptr<AudioOut> OpenWavOut(const std::string& path, PcmFormat format)
{
    FilePtr file = OpenNamedFile(path.c_str(), "wb");
    if (!file) return nullptr;
    const auto header = WavHeader(format, 0);
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size()) return nullptr;
    return std::make_unique<WavOut>(std::move(file), format);
}

}  // namespace imagesaver::mpegdll
