// Reading a large photo's metadata against loading the photo, in the same
// run: the 6000 x 4000 JPEG (24 megapixels) of the load benchmarks with the
// EXIF, IPTC and XMP segments of a camera's picture (the Eiffel fixture of
// the metadata tests) put in after its start marker.
//
//   LoadAndCompose/6000x4000   the show control (1920 x 1080, FitLargeImages)
//                              loading and composing it: the baseline;
//   ReadMetadata/6000x4000     ReadPictureMetadata on the file's bytes;
//   ReadFileAndMetadata/6000x4000  the same with reading the file first.
//
// Goal: ReadMetadata at most 0.05 of the load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/files/read_all.h"
#include "metadata/picture_metadata.h"
#include "platform/null/null_show_host.h"
#include "percentile.h"
#include "ratio_reporter.h"
#include "show/bench_photo.h"
#include "show/show_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The APPn segments of a JPEG after its start marker (JFIF's APP0 left out),
// up to its first other segment.
Bytes MetadataSegments(const Bytes& jpeg)
{
    Bytes out;
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] >= 0xE0 && jpeg[at + 1] <= 0xEF) {
        const size_t length = size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        const size_t end = std::min(jpeg.size(), at + 2 + length);
        if (jpeg[at + 1] != 0xE0) out.insert(out.end(), jpeg.begin() + at, jpeg.begin() + end);
        at = end;
    }
    return out;
}

// The benchmark photo with the fixture's metadata, written once per run.
const std::string& TaggedPhotoFile()
{
    static const std::string path = [] {
        const Bytes photo = imagesaver::ReadAll(imagesaver::bench::PhotoFile()).value_or(Bytes{});
        const Bytes tags = MetadataSegments(imagesaver::ReadAll(IMAGESAVER_METADATA_FIXTURE).value_or(Bytes{}));
        if (photo.size() < 2 || tags.empty()) throw std::runtime_error("the photo or the fixture cannot be read");
        Bytes tagged(photo.begin(), photo.begin() + 2);
        tagged.insert(tagged.end(), tags.begin(), tags.end());
        tagged.insert(tagged.end(), photo.begin() + 2, photo.end());
        const std::string file =
            (std::filesystem::temp_directory_path() / "imagesaver-bench-6000x4000-tagged.jpg").string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(tagged.data()), tagged.size());
        return file;
    }();
    return path;
}

void LoadAndCompose(benchmark::State& state)
{
    imagesaver::null::NullShowHost host;
    imagesaver::ShowControl show(host.Host());
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 1920, 1080);
    show.FitLargeImages = true;
    for (auto _ : state) {
        show.SourcePicture.reset();
        if (!show.LoadImageFile(TaggedPhotoFile())) return state.SkipWithError("the load failed");
    }
}

// Fails the run unless the metadata were read, so a file that stopped being
// read cannot pass as fast.
bool ReadWhole(const imagesaver::PictureMetadata& metadata)
{
    return metadata.Taken && metadata.Location && metadata.Title == "Evening walk";
}

void ReadMetadata(benchmark::State& state)
{
    const Bytes file = imagesaver::ReadAll(TaggedPhotoFile()).value_or(Bytes{});
    for (auto _ : state) {
        if (!ReadWhole(imagesaver::ReadPictureMetadata(file))) return state.SkipWithError("nothing read");
    }
}

void ReadFileAndMetadata(benchmark::State& state)
{
    for (auto _ : state) {
        const Bytes file = imagesaver::ReadAll(TaggedPhotoFile()).value_or(Bytes{});
        if (!ReadWhole(imagesaver::ReadPictureMetadata(file))) return state.SkipWithError("nothing read");
    }
}

void Timed(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(0.5)->Repetitions(3);
}

// The shared ratio table rounds to hundredths, and reading metadata takes
// far less: the goal's ratio is printed in full beside it, from the medians.
class MetadataReporter : public imagesaver::bench::RatioReporter {
public:
    MetadataReporter() : RatioReporter("LoadAndCompose") {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[name.substr(0, name.find('/'))].push_back(run.GetAdjustedCPUTime());
        }
    }
    void Finalize() override
    {
        RatioReporter::Finalize();
        const double load = imagesaver::bench::Percentile(seconds_["LoadAndCompose"], 50);
        const double read = imagesaver::bench::Percentile(seconds_["ReadMetadata"], 50);
        if (load > 0) std::printf("\nReadMetadata / LoadAndCompose: %.5f (goal: at most %.2f)\n", read / load, kGoal);
    }

private:
    static constexpr double kGoal = 0.05;
    std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("LoadAndCompose/6000x4000", LoadAndCompose)->Apply(Timed);
    benchmark::RegisterBenchmark("ReadMetadata/6000x4000", ReadMetadata)->Apply(Timed);
    benchmark::RegisterBenchmark("ReadFileAndMetadata/6000x4000", ReadFileAndMetadata)->Apply(Timed);
    MetadataReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
