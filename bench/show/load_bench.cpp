// The show control loading and composing a large picture, each beside its
// format's library decoding the same file whole at full size, as an
// application would, in the same run:
//
//   BareDecode/F        libjpeg-turbo, libpng, libwebp or libheif decoding the
//                       6000 x 4000 photo in format F to a full-size bitmap;
//   BareScaledDecode/JPEG  libjpeg-turbo at the DCT scale the control decodes
//                       the JPEG at (so the control's own work shows as the
//                       difference);
//   LoadAndCompose/F    the control (1920 x 1080, FitLargeImages) loading and
//                       composing that file;
//   LoadAndCompose/HugePNG  the 15000 x 15000 PNG onto an 800 x 600 control;
//   LoadRefused/ScanBomb  the control refusing the 20000 x 12500 progressive
//                       JPEG of 990 scans (its time and peak are those of
//                       the refusal).
//
// Besides CPU time (of every thread of the process: the HEIF decoders may
// use several), each reports its peak memory (the growth of the resident set,
// measured in a forked process) as peak_MB and as a share of the picture's
// full-size bitmap (peak_share). A load whose picture is shrunk as it decodes
// states its peak goal against the bare decode (peak_goal); the reporter pairs
// each load with its format's bare decode.
#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <libheif/heif.h>
#include <malloc.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/decode.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/read_all.h"
#include "platform/null/null_show_host.h"
#include "show/bench_photo.h"
#include "show/load_ratio_reporter.h"
#include "show/picture_loader.h"
#include "show/show_control.h"

namespace {

using namespace imagesaver::bench;

constexpr int kControlWidth = 1920, kControlHeight = 1080;
// The peak memory a load may reach, as a share of the bare decode's, where the picture is shrunk as it decodes.
constexpr double kShrunkPeakGoal = 0.40, kNoPeakGoal = 0;

using PictureFile = const std::string& (*)();

// A picture file the benchmarks read, and its size.
struct Subject {
    PictureFile File;
    int Width = kPhotoWidth, Height = kPhotoHeight;
    double BitmapMB() const { return Width * 3.0 * Height / (1024 * 1024); }
};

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
Decoded DecodeJpegFile(const std::string& file, int minWidth = 0, int minHeight = 0)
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

void DecodeJpegWhole(const std::string& file) { benchmark::DoNotOptimize(DecodeJpegFile(file).Pixels.data()); }

// Through libpng's simplified API, to B, G, R.
void DecodePngWhole(const std::string& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) throw std::runtime_error(image.message);
    image.format = PNG_FORMAT_BGR;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) throw std::runtime_error(image.message);
    benchmark::DoNotOptimize(pixels.data());
}

// The file read whole, then decoded by libwebp into a buffer of its own.
void DecodeWebpWhole(const std::string& file)
{
    const std::optional<std::vector<uint8_t>> bytes = imagesaver::ReadAll(file);
    if (!bytes) throw std::runtime_error("cannot read " + file);
    int width = 0, height = 0;
    uint8_t* pixels = WebPDecodeBGR(bytes->data(), bytes->size(), &width, &height);
    if (!pixels) throw std::runtime_error("WebP: cannot decode " + file);
    benchmark::DoNotOptimize(pixels);
    WebPFree(pixels);
}

void Check(const heif_error& error)
{
    if (error.code != heif_error_Ok) throw std::runtime_error(std::string("libheif: ") + error.message);
}

// The primary image decoded by libheif to interleaved R, G, B.
void DecodeHeifWhole(const std::string& file)
{
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    Check(heif_context_read_from_file(context.get(), file.c_str(), nullptr));
    heif_image_handle* handle = nullptr;
    Check(heif_context_get_primary_image_handle(context.get(), &handle));
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handleOwner(handle,
                                                                                             heif_image_handle_release);
    heif_image* image = nullptr;
    Check(heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr));
    int stride = 0;
    benchmark::DoNotOptimize(heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride));
    heif_image_release(image);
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

void ReportPeak(benchmark::State& state, const Subject& subject, const std::function<void()>& work)
{
    const double peak = PeakGrowthMB(work);
    state.counters["peak_MB"] = peak;
    state.counters["peak_share"] = peak / subject.BitmapMB();
}

// The subject's file, made on first use; nothing when it cannot be made.
const std::string* Made(benchmark::State& state, const Subject& subject)
{
    try {
        return &subject.File();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BareDecode(benchmark::State& state, Subject subject, void (*decode)(const std::string&))
{
    const std::string* file = Made(state, subject);
    if (!file) return;
    try {
        for (auto _ : state) decode(*file);
    } catch (const std::exception& e) {
        return state.SkipWithError(e.what());
    }
    ReportPeak(state, subject, [&] { decode(*file); });
}

// At the scale the control decodes the photo for the control.
void BareScaledDecode(benchmark::State& state, Subject subject)
{
    const std::string* file = Made(state, subject);
    if (!file) return;
    const auto fitted = imagesaver::FittedSize(subject.Width, subject.Height, kControlWidth, kControlHeight, false);
    const auto decode = [&] { return DecodeJpegFile(*file, fitted->first, fitted->second); };
    unsigned denominator = 0;
    for (auto _ : state) {
        Decoded decoded = decode();
        benchmark::DoNotOptimize(decoded.Pixels.data());
        denominator = decoded.ScaleDenominator;
    }
    state.counters["dct_scale_denominator"] = denominator;
    ReportPeak(state, subject, [&] { benchmark::DoNotOptimize(decode().Pixels.data()); });
}

// A control of the given size fitting large pictures, as the show sets it.
void SetUpControl(imagesaver::ShowControl& show, int width, int height)
{
    show.SetAutoSize(false);
    show.SetBounds(0, 0, width, height);
    show.FitLargeImages = true;
}

void LoadAndCompose(benchmark::State& state, Subject subject, int controlWidth, int controlHeight, double peakGoal)
{
    const std::string* file = Made(state, subject);
    if (!file) return;
    imagesaver::null::NullShowHost host;
    imagesaver::ShowControl show(host.Host());
    SetUpControl(show, controlWidth, controlHeight);
    for (auto _ : state) {
        show.SourcePicture.reset();
        if (!show.LoadImageFile(*file)) return state.SkipWithError("the load failed");
    }
    const auto fitted = imagesaver::FittedSize(subject.Width, subject.Height, controlWidth, controlHeight, false);
    if (!fitted || show.Picture().Width() != fitted->first || show.Picture().Height() != fitted->second)
        return state.SkipWithError("wrong fitted size");
    show.Picture().Assign(nullptr);
    show.SourcePicture.reset();
    ReportPeak(state, subject, [&] { show.LoadImageFile(*file); });
    if (peakGoal > 0) state.counters["peak_goal"] = peakGoal;
}

// A hostile file the control must refuse: how long the refusal takes and what it holds on the way.
void LoadRefused(benchmark::State& state, Subject subject)
{
    const std::string* file = Made(state, subject);
    if (!file) return;
    imagesaver::null::NullShowHost host;
    imagesaver::ShowControl show(host.Host());
    SetUpControl(show, kControlWidth, kControlHeight);
    for (auto _ : state) {
        if (show.LoadImageFile(*file)) return state.SkipWithError("the load succeeded");
    }
    ReportPeak(state, subject, [&] { show.LoadImageFile(*file); });
}

constexpr Subject kJpeg{PhotoFile}, kPng{PngPhotoFile}, kWebp{WebpPhotoFile}, kHeic{HeicPhotoFile},
    kAvif{AvifPhotoFile}, kHugePng{HugePngFile, kHugeSide, kHugeSide},
    kScanBomb{ScanBombFile, kScanBombWidth, kScanBombHeight};

// CPU time of the whole process, in milliseconds; the median of three runs, so one disturbed run on a busy
// machine does not decide a goal.
void Measured(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(3)->DisplayAggregatesOnly();
}

// ... each run long enough to steady the figure.
void Timed(benchmark::internal::Benchmark* benchmark) { Measured(benchmark->MinTime(0.5)); }

BENCHMARK_CAPTURE(BareDecode, JPEG, kJpeg, DecodeJpegWhole)->Apply(Timed);
BENCHMARK_CAPTURE(BareScaledDecode, JPEG, kJpeg)->Apply(Timed);
BENCHMARK_CAPTURE(LoadAndCompose, JPEG, kJpeg, kControlWidth, kControlHeight, kShrunkPeakGoal)->Apply(Timed);
BENCHMARK_CAPTURE(BareDecode, PNG, kPng, DecodePngWhole)->Apply(Timed);
BENCHMARK_CAPTURE(LoadAndCompose, PNG, kPng, kControlWidth, kControlHeight, kShrunkPeakGoal)->Apply(Timed);
BENCHMARK_CAPTURE(BareDecode, WebP, kWebp, DecodeWebpWhole)->Apply(Timed);
BENCHMARK_CAPTURE(LoadAndCompose, WebP, kWebp, kControlWidth, kControlHeight, kShrunkPeakGoal)->Apply(Timed);
// HEIC and AVIF are decoded whole by the library: bounded by the pixel limit only.
BENCHMARK_CAPTURE(BareDecode, HEIC, kHeic, DecodeHeifWhole)->Apply(Timed);
BENCHMARK_CAPTURE(LoadAndCompose, HEIC, kHeic, kControlWidth, kControlHeight, kNoPeakGoal)->Apply(Timed);
BENCHMARK_CAPTURE(BareDecode, AVIF, kAvif, DecodeHeifWhole)->Apply(Timed);
BENCHMARK_CAPTURE(LoadAndCompose, AVIF, kAvif, kControlWidth, kControlHeight, kNoPeakGoal)->Apply(Timed);
// No bare decode beside it: the full-size bitmap alone would take 644 MB.
BENCHMARK_CAPTURE(LoadAndCompose, HugePNG, kHugePng, 800, 600, kNoPeakGoal)->Apply(Measured)->Iterations(1);
BENCHMARK_CAPTURE(LoadRefused, ScanBomb, kScanBomb)->Apply(Timed);

}  // namespace

int main(int argc, char** argv)
{
    heif_init(nullptr);
    benchmark::Initialize(&argc, argv);
    imagesaver::bench::LoadRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    heif_deinit();
    return 0;
}
