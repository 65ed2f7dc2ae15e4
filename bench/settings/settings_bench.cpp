// The settings file and the media lists at sizes people reach: a folder of
// 100,000 pictures, the same folder named many times, a relative folder named
// 5,461 times, the dialog's write of a 5 MB settings file and the settings read
// from a section of 16 MB. Files are made
// once in a temporary folder and removed at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/null/null_back_end.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"

namespace {

using namespace imagesaver;

class Fixture {
public:
    Fixture()
        : root_(std::filesystem::temp_directory_path() / ("imagesaver-settings-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root_ / "big");
        std::filesystem::create_directories(root_ / "b");
        for (int i = 0; i < 100000; ++i) std::ofstream(root_ / "big" / ("p" + std::to_string(100000 + i) + ".jpg"));
        for (int i = 0; i < 10; ++i) std::ofstream(root_ / "b" / ("p" + std::to_string(i) + ".jpg"));
        std::filesystem::current_path(root_);  // "b/" is relative to it
    }
    ~Fixture() { std::filesystem::remove_all(root_); }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(root_ / name, std::ios::binary) << text;
        return Path(name);
    }

private:
    std::filesystem::path root_;
};

const Fixture& Files()
{
    static const Fixture fixture;
    return fixture;
}

void LoadPictures(benchmark::State& state, const std::string& settingsText)
{
    const IniFile file(Files().Write("s.002", settingsText));
    SaverLocations loc;
    size_t listed = 0;
    for (auto _ : state) {
        SaverSettings record;
        LoadMediaList(file, MediaSections()[0], record, *null::NullBackEnd().Files, loc);
        listed = record.PictureList.size();
    }
    state.counters["listed"] = static_cast<double>(listed);
}

void BM_FolderOf100000Pictures(benchmark::State& state)
{
    LoadPictures(state, "[Pictures]\r\n" + Files().Path("big") + "/=1\r\n");
}

void BM_HundredEntriesOfThatFolder(benchmark::State& state)
{
    std::string text = "[Pictures]\r\n";
    for (int i = 0; i < 100; ++i) text += Files().Path("big") + (i % 2 ? "/=1\r\n" : "//=1\r\n");
    LoadPictures(state, text);
}

void BM_RelativeFolder5461Times(benchmark::State& state)
{
    std::string text = "[Pictures]\r\n";
    for (int i = 0; i < 5461; ++i) text += "b/=1\r\n";
    LoadPictures(state, text);
}

void BM_WriteSettingsInto5MB(benchmark::State& state)
{
    std::string text = "[Set]\r\nImageInterval=9\r\n[Pictures]\r\n";
    while (text.size() < (5u << 20))
        text += "C:\\Photos\\Holiday\\picture" + std::to_string(text.size()) + ".jpg=1\r\n";
    const IniFile file(Files().Write("w.002", text));
    SaverSettings record;
    for (auto _ : state) WriteSettings(record, file, *null::NullBackEnd().Store);
}

// Every setting looked up in a settings section of almost 16 MB of one-letter
// keys: each lookup finds its key without reading the whole section.
void BM_ReadSettingsAmong16MBOfOneLetterKeys(benchmark::State& state)
{
    std::string text = "[Set]\r\n";
    for (size_t i = 0; text.size() < (16u << 20) - 64; ++i)
        text.append(1, static_cast<char>('A' + i % 26)).append("=1\r\n");
    const IniFile file(Files().Write("k.002", text));
    for (auto _ : state) {
        SaverSettings record;
        ReadSettings(record, file);
        benchmark::DoNotOptimize(record);
    }
}

BENCHMARK(BM_FolderOf100000Pictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredEntriesOfThatFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativeFolder5461Times)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSettingsInto5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsAmong16MBOfOneLetterKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
