// The blurred background against the plain composition of the same picture,
// in the same run: the show control (FitLargeImages, as the show sets it)
// loading and composing the 3000 x 4000 portrait JPEG onto a landscape screen
//
//   ComposePlain/WxH     on the control's colour (the baseline);
//   ComposeBlurred/WxH   on its own blurred, darkened copy (BlurredBackground);
//   Backdrop/WxH         the blurred copy alone, made from the fitted picture;
//   ComposePair/WxH      two portraits side by side, blurred (PortraitPairs).
//
// Each load follows the one before, as in a show (the picture it replaces
// kept for the widening rule). The reporter prints each one's CPU time as a
// ratio to ComposePlain of the same size; the goal for ComposeBlurred is at
// most 1.5.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/files/read_all.h"
#include "graphics/blurred_backdrop.h"
#include "platform/null/null_show_host.h"
#include "ratio_reporter.h"
#include "show/bench_photo.h"
#include "show/show_control.h"

namespace {

using imagesaver::ShowControl;

void SetUpControl(ShowControl& show, int32_t width, int32_t height, bool blurred)
{
    show.SetAutoSize(false);
    show.SetBounds(0, 0, width, height);
    show.FitLargeImages = true;
    show.BlurredBackground = blurred;
}

void Compose(benchmark::State& state, int32_t width, int32_t height, bool blurred)
{
    const std::string& file = imagesaver::bench::PortraitPhotoFile();
    imagesaver::null::NullShowHost host;
    ShowControl show(host.Host());
    SetUpControl(show, width, height, blurred);
    // As in a show, the picture before stays the one to cover (SourcePicture is kept).
    for (auto _ : state)
        if (!show.LoadImageFile(file)) return state.SkipWithError("the load failed");
}

void Backdrop(benchmark::State& state, int32_t width, int32_t height)
{
    imagesaver::null::NullShowHost host;
    ShowControl show(host.Host());
    SetUpControl(show, width, height, false);
    show.LoadImageFile(imagesaver::bench::PortraitPhotoFile());
    const imagesaver::Bitmap24 fitted = *show.Picture().Graphic();
    for (auto _ : state) benchmark::DoNotOptimize(imagesaver::BlurredBackdrop(fitted, width, height));
}

void ComposePair(benchmark::State& state, int32_t width, int32_t height)
{
    const std::string& file = imagesaver::bench::PortraitPhotoFile();
    imagesaver::null::NullShowHost host;
    ShowControl show(host.Host());
    SetUpControl(show, width, height, true);
    const auto read = [&file] { return imagesaver::ReadAll(file); };
    for (auto _ : state) {
        show.PrepareImage(file, read, {{file, read, "", nullptr}});
        show.WaitForPreparation();
        if (!show.TakePreparedImage() || !show.TakenPartner()) return state.SkipWithError("no pair");
    }
}

void Register()
{
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
        const auto timed = [](benchmark::internal::Benchmark* b) {
            b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
        };
        timed(benchmark::RegisterBenchmark(("ComposePlain" + size).c_str(), Compose, w, h, false));
        timed(benchmark::RegisterBenchmark(("ComposeBlurred" + size).c_str(), Compose, w, h, true));
        timed(benchmark::RegisterBenchmark(("Backdrop" + size).c_str(), Backdrop, w, h));
        timed(benchmark::RegisterBenchmark(("ComposePair" + size).c_str(), ComposePair, w, h));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    imagesaver::bench::RatioReporter reporter("ComposePlain");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
