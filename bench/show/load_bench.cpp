// Loading and composing a 6000 x 4000 JPEG onto a 1920 x 1080 control, beside
// two bare decodes of the same file through libjpeg-turbo in the same run: at
// full size, and at the DCT scale the control decodes it at (so the control's
// own work shows as the difference). Besides time, each reports its peak memory (the growth of the
// resident set, measured in a forked process) as peak_MB and as a share of
// the full-size decoded bitmap (peak_share).
#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/null/null_show_host.h"
#include "show/bench_photo.h"
#include "show/load_ratio_reporter.h"
#include "show/show_control.h"

namespace {

using imagesaver::bench::kPhotoHeight;
using imagesaver::bench::kPhotoWidth;
using imagesaver::bench::PhotoFile;

constexpr int kControlWidth = 1920, kControlHeight = 1080;
// The photo fitted to the control, keeping its shape.
constexpr int kFittedWidth = kPhotoWidth * kControlHeight / kPhotoHeight, kFittedHeight = kControlHeight;
constexpr double kFullBitmapMB = kPhotoWidth * 3.0 * kPhotoHeight / (1024 * 1024);

// The smallest DCT scale (1/8, 1/4, 1/2 or 1/1) whose output still covers
// minWidth x minHeight, as the control chooses it; 1/1 for no minimum.
void ChooseScale(jpeg_decompress_struct& cinfo, int minWidth, int minHeight)
{
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    if (minWidth <= 0 && minHeight <= 0) return;
    for (unsigned denominator : {8u, 4u, 2u, 1u}) {
        cinfo.scale_denom = denominator;
        jpeg_calc_output_dimensions(&cinfo);
        if (static_cast<int>(cinfo.output_width) >= minWidth && static_cast<int>(cinfo.output_height) >= minHeight)
            return;
    }
}

struct Decoded {
    std::vector<uint8_t> Pixels;
    unsigned ScaleDenominator;
};

// The whole picture at the smallest DCT scale that covers minWidth x
// minHeight, with nothing done after: what an application would do.
Decoded BareDecode(const std::string& file, int minWidth = 0, int minHeight = 0)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    FILE* in = std::fopen(file.c_str(), "rb");
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    ChooseScale(cinfo, minWidth, minHeight);
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
    Decoded decoded{std::vector<uint8_t>(stride * cinfo.output_height), cinfo.scale_denom};
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = decoded.Pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(in);
    return decoded;
}

long StatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// How far the resident set grows while `work` runs, in MB, measured in a child process.
double PeakGrowthMB(const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        malloc_trim(0);                                 // memory the parent freed must not be reused unseen
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = StatusKilobytes("VmRSS:");
        work();
        const double grown = (StatusKilobytes("VmHWM:") - before) / 1024.0;
        (void)!write(pipeEnds[1], &grown, sizeof grown);
        _exit(0);
    }
    double grown = -1;
    (void)!read(pipeEnds[0], &grown, sizeof grown);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return grown;
}

void ReportPeak(benchmark::State& state, const std::function<void()>& work)
{
    const double peak = PeakGrowthMB(work);
    state.counters["peak_MB"] = peak;
    state.counters["peak_share"] = peak / kFullBitmapMB;
}

void BareDecodeAtScale(benchmark::State& state, int minWidth, int minHeight)
{
    const std::string& file = PhotoFile();
    unsigned denominator = 0;
    for (auto _ : state) {
        Decoded decoded = BareDecode(file, minWidth, minHeight);
        benchmark::DoNotOptimize(decoded.Pixels.data());
        denominator = decoded.ScaleDenominator;
    }
    state.counters["dct_scale_denominator"] = denominator;
    ReportPeak(state, [&] { benchmark::DoNotOptimize(BareDecode(file, minWidth, minHeight).Pixels.data()); });
}

void BareFullDecode(benchmark::State& state) { BareDecodeAtScale(state, 0, 0); }

// At the scale the control decodes this photo for this control.
void BareScaledDecode(benchmark::State& state) { BareDecodeAtScale(state, kFittedWidth, kFittedHeight); }

void LoadAndCompose(benchmark::State& state)
{
    const std::string& file = PhotoFile();
    imagesaver::null::NullShowHost host;
    imagesaver::ShowControl show(host.Host());
    show.SetAutoSize(false);
    show.SetBounds(0, 0, kControlWidth, kControlHeight);
    show.FitLargeImages = true;
    for (auto _ : state) {
        show.SourcePicture.reset();
        show.LoadImageFile(file);
    }
    if (show.Picture().Width() != kFittedWidth || show.Picture().Height() != kFittedHeight)
        state.SkipWithError("wrong fitted size");
    show.Picture().Assign(nullptr);
    show.SourcePicture.reset();
    ReportPeak(state, [&] { show.LoadImageFile(file); });
}

BENCHMARK(BareFullDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareScaledDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LoadAndCompose)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    imagesaver::bench::LoadRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
