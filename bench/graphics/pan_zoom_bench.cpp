// A pan-and-zoom frame: the visible window of a picture kept at the show's
// size for amount 2 (120% of the screen's) or at twice the screen's size,
// resampled onto the whole screen, at the path's widest
// (zoom 100%, the most source columns) and at its narrowest, through each
// path the processor runs (scalar, SSSE3, AVX2, AVX-512); and a cross-fade between two moving pictures (both
// resampled, then the transition drawn). Each against a plain copy of one
// whole frame. At the end, where ffmpeg is installed, its zoompan filter on
// the same picture (kept at twice the screen's size) at 1920x1080, as CPU
// time a frame of the whole process against ours.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_frames.h"
#include "graphics/motion/window_resample.h"
#include "show/pan_zoom_path.h"
#include "transitions/render_frame.h"

namespace imagesaver::bench {
namespace {

constexpr uint8_t kCrossFade = 118;

struct Level {
    const char* name;
    CpuLevel level;
};
const Level kLevels[] = {
    {"scalar", CpuLevel::Scalar}, {"ssse3", CpuLevel::Ssse3}, {"avx2", CpuLevel::Avx2}, {"avx512", CpuLevel::Avx512}};

// The source kept for a screen: at `percent` of its size (the show keeps the amount's largest zoom).
Size SourceFor(Size screen, int percent = 120) { return {screen.Width * percent / 100, screen.Height * percent / 100}; }

SourceWindow WindowAtZoom(Size source, double zoom)
{
    const double w = source.Width / zoom, h = source.Height / zoom;
    return {(source.Width - w) / 3, (source.Height - h) / 3, w, h};
}

void PanZoomFrame(benchmark::State& state, Size screen, int percent, double zoom, CpuLevel level)
{
    const Bitmap24& source = Picture(SourceFor(screen, percent), 3);
    Bitmap24 target(screen.Width, screen.Height);
    WindowResampler resampler;
    const SourceWindow window = WindowAtZoom(SourceFor(screen, percent), zoom);
    for (auto _ : state) {
        resampler.DrawAt(level, source, window, target, target.Bounds());
        benchmark::DoNotOptimize(target.Row(0));
    }
}

// One frame of a cross-fade while both pictures move: each resampled at its
// place on the path, then the frame drawn from the two.
void MovingCrossFade(benchmark::State& state, Size screen)
{
    const Size kept = SourceFor(screen);
    const Bitmap24 &oldSource = Picture(kept, 4), &newSource = Picture(kept, 5);
    const PanZoomPath oldPath(kept.Width, kept.Height, 2, 1, 0, 6000), newPath(kept.Width, kept.Height, 2, 1, 1, 6000);
    Bitmap24 oldImage(screen.Width, screen.Height), newImage(screen.Width, screen.Height), frame;
    WindowResampler oldResampler, newResampler;
    TransitionRenderer renderer;
    FrameResult result;
    int progress = 0;
    double t = 0;
    for (auto _ : state) {
        oldResampler.Draw(oldSource, oldPath.At(5000 + t), oldImage, oldImage.Bounds());
        newResampler.Draw(newSource, newPath.At(t), newImage, newImage.Bounds());
        renderer.Render({oldImage, newImage, kCrossFade, progress, 4}, frame, result);
        benchmark::DoNotOptimize(frame.Row(0));
        progress = progress % 96 + 4;
        t += 20;
    }
}

void RegisterAll()
{
    for (Size size : kSizes) {
        RegisterCopyFrame(size);
        for (const Level& l : kLevels) {
            if (AllowedCpuLevel() < l.level) continue;
            for (int percent : {120, 200})
                for (double zoom : {1.0, 1.2})
                    benchmark::RegisterBenchmark(
                        ("PanZoomFrame/kept" + std::to_string(percent) + "/zoom" +
                         std::to_string(static_cast<int>(zoom * 100)) + "/" + l.name + "/" + size.Label())
                            .c_str(),
                        PanZoomFrame, size, percent, zoom, l.level)
                        ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("MovingCrossFade/" + size.Label()).c_str(), MovingCrossFade, size)
            ->Unit(benchmark::kMillisecond);
    }
}

// The CPU time a frame of `frames` frames of ffmpeg's zoompan at 1920x1080
// from a picture at twice that size, in ms; nothing where ffmpeg does not run.
double FfmpegZoompanMs(int frames)
{
    const Bitmap24& picture = Picture(SourceFor(kSizes[0], 200), 3);
    const std::string file = "/tmp/imagesaver-zoompan-bench.ppm";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    std::fprintf(out, "P6\n%d %d\n255\n", picture.Width(), picture.Height());
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.Width()) * 3);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Row(y);
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = row[i + 2];
            rgb[i + 1] = row[i + 1];
            rgb[i + 2] = row[i];
        }
        std::fwrite(rgb.data(), 1, rgb.size(), out);
    }
    std::fclose(out);
    // One frame decoded and looped; zoompan makes `frames` frames of it.
    const std::string command =
        "ffmpeg -v error -nostdin -threads 1 -filter_threads 1 -i " + file +
        " -vf \"zoompan=z='min(zoom+0.001,1.2)':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=" + std::to_string(frames) +
        ":s=1920x1080:fps=50,format=bgr24\" -f null - 2>/dev/null";
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const int status = std::system(command.c_str());
    getrusage(RUSAGE_CHILDREN, &after);
    std::remove(file.c_str());
    if (status != 0) return 0;
    const auto ms = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    };
    return (ms(after) - ms(before)) / frames;
}

// Our frame timed the same way as ffmpeg's: process CPU time over many frames.
double OurFrameMs(int frames)
{
    const Size screen = kSizes[0];
    const Bitmap24& source = Picture(SourceFor(screen, 200), 3);
    Bitmap24 target(screen.Width, screen.Height);
    WindowResampler resampler;
    const PanZoomPath path(source.Width(), source.Height(), 2, 1, 0, frames * 20.0);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (int i = 0; i < frames; ++i) resampler.Draw(source, path.At(i * 20.0), target, target.Bounds());
    getrusage(RUSAGE_SELF, &after);
    const auto ms = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    };
    return (ms(after) - ms(before)) / frames;
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv)
{
    using namespace imagesaver::bench;
    const int status = RunWithRatios(argc, argv, RegisterAll);
    if (status != 0 || std::system("ffmpeg -version >/dev/null 2>&1") != 0) return status;
    constexpr int kFrames = 250;
    const double theirs = FfmpegZoompanMs(kFrames), ours = OurFrameMs(kFrames);
    if (theirs > 0 && ours > 0)
        std::printf(
            "zoompan at 1920x1080 from 3840x2160, CPU a frame: ffmpeg %.2f ms (decoding and start-up "
            "included), ours %.2f ms: ffmpeg / ours = %.1f\n",
            theirs, ours, theirs / ours);
    return status;
}
