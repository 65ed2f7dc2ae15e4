// Loading and composing a 6000 x 4000 JPEG onto a 1920 x 1080 control, beside
// a bare full-size decode of the same file through libjpeg-turbo in the same
// run. Besides time, each reports its peak memory (the growth of the
// resident set, measured in a forked process) as peak_MB and as a share of
// the full-size decoded bitmap (peak_share).
#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/null/null_show_host.h"
#include "show/show_control.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kFullBitmapMB = kWidth * 3.0 * kHeight / (1024 * 1024);

// A photo-like picture: smooth shapes with grain, about 1.5 bits a pixel at quality 90.
const std::string& PhotoFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "imagesaver-bench-6000x4000.jpg").string();
        if (std::filesystem::exists(file)) return file;
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr error{};
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_compress(&cinfo);
        FILE* out = std::fopen(file.c_str(), "wb");
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = kWidth;
        cinfo.image_height = kHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<uint8_t> row(kWidth * 3);
        uint32_t noise = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1103515245 + 12345;
                const int grain = static_cast<int>((noise >> 16) % 17) - 8;
                const double a = std::sin(x * 0.002 + y * 0.001), b = std::cos(x * 0.0007 - y * 0.003);
                row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(128 + 90 * a + grain, 0.0, 255.0));
                row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(128 + 80 * b + grain, 0.0, 255.0));
                row[x * 3 + 2] = static_cast<uint8_t>(
                    std::clamp(128 + 60 * a * b + ((x / 40 + y / 40) % 2) * 30 + grain, 0.0, 255.0));
            }
            JSAMPROW pointer = row.data();
            jpeg_write_scanlines(&cinfo, &pointer, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
        return file;
    }();
    return path;
}

// The whole picture at full size, as an application would decode it.
std::vector<uint8_t> BareDecode(const std::string& file)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    FILE* in = std::fopen(file.c_str(), "rb");
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
    std::vector<uint8_t> pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(in);
    return pixels;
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

void BareFullDecode(benchmark::State& state)
{
    const std::string& file = PhotoFile();
    for (auto _ : state) benchmark::DoNotOptimize(BareDecode(file).data());
    ReportPeak(state, [&] { benchmark::DoNotOptimize(BareDecode(file).data()); });
}

void LoadAndCompose(benchmark::State& state)
{
    const std::string& file = PhotoFile();
    imagesaver::null::NullShowHost host;
    imagesaver::ShowControl show(host.Host());
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 1920, 1080);
    show.FitLargeImages = true;
    for (auto _ : state) {
        show.SourcePicture.reset();
        show.LoadImageFile(file);
    }
    if (show.Picture().Width() != 1620 || show.Picture().Height() != 1080) state.SkipWithError("wrong fitted size");
    show.Picture().Assign(nullptr);
    show.SourcePicture.reset();
    ReportPeak(state, [&] { show.LoadImageFile(file); });
}

BENCHMARK(BareFullDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LoadAndCompose)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
