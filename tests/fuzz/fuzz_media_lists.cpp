// libFuzzer entry point: a settings file's media sections, on arbitrary text,
// expanded against a small file system of folders and pictures. Whatever the
// text, every list stays within its cap, holds no empty entry, and no network
// path is looked at while network paths are not allowed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_file.h"
#include "settings/media_lists.h"
#include "testkit/fake_file_system.h"

namespace {

using imagesaver::DirEntry;
using imagesaver::FileSystem;
using imagesaver::PathStyle;

// The fake file system, ending the run if a network path reaches it.
class NoNetwork final : public FileSystem {
public:
    explicit NoNetwork(const FileSystem& inner) : inner_(inner) {}
    PathStyle Style() const override { return inner_.Style(); }
    bool FileExists(const std::string& path) const override { return inner_.FileExists(Checked(path)); }
    bool FolderExists(const std::string& path) const override { return inner_.FolderExists(Checked(path)); }
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override
    {
        return inner_.FindEntries(Checked(folder), pattern);
    }
    std::string HostPath(const std::string& path) const override { return inner_.HostPath(Checked(path)); }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override
    {
        return inner_.ReadAll(Checked(path));
    }

private:
    static const std::string& Checked(const std::string& path)
    {
        if (imagesaver::IsNetworkPath(path)) std::abort();
        return path;
    }
    const FileSystem& inner_;
};

const imagesaver::testing::FakeFileSystem& Files()
{
    static const auto* files = [] {
        auto* fs = new imagesaver::testing::FakeFileSystem(PathStyle::Windows);
        for (const char* path : {"C:\\Pics\\a.jpg", "C:\\Pics\\B.JPG", "C:\\Pics\\c.png", "C:\\Pics\\d.webp",
                                 "C:\\Pics\\notes.txt", "C:\\Pics\\sub\\e.gif", "C:\\Savers\\moved.jpg",
                                 "C:\\Links\\site.url", "C:\\Program Files\\Show\\sample\\s.jpg"})
            fs->AddFile(path, "x");
        return fs;
    }();
    return *files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const imagesaver::IniSnapshot file{imagesaver::IniDocument(std::string(reinterpret_cast<const char*>(data), size))};
    imagesaver::SaverLocations locations;
    locations.SaverDir = "C:\\Savers\\";
    locations.InstallDir = "C:\\Program Files\\Show\\";
    imagesaver::SaverSettings record;
    record.AllowNetworkPaths = false;
    const NoNetwork files(Files());
    for (const imagesaver::MediaSection& section : imagesaver::MediaSections()) {
        std::vector<imagesaver::MediaEntryReport> report;
        imagesaver::LoadMediaList(file, section, record, files, locations, &report);
        const imagesaver::MediaList& list = record.*section.List;
        if (list.size() > imagesaver::kMediaListLimit) std::abort();
        for (const std::string& entry : list)
            if (entry.empty()) std::abort();
    }
    return 0;
}
