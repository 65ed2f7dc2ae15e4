#include "saver_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "base/files/read_all.h"

namespace imagesaver::tool {

namespace fs = std::filesystem;

namespace {

// The path of a UTF-8 name as the file functions take it on this host (wide on Windows).
fs::path HostFsPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// A new folder beside `target`, named after it, removed with everything in it
// unless it is kept.
class FolderBeside {
public:
    FolderBeside(const std::string& target, std::string_view purpose)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = target + "." + std::string(purpose) + "-" + std::to_string(random() % 1000000);
            std::error_code error;
            if (fs::create_directory(HostFsPath(path_), error)) return;
            if (error) throw FolderError("cannot make the folder " + path_ + ": " + error.message());
        }
        throw FolderError("cannot find a free name beside " + target);
    }
    ~FolderBeside()
    {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove_all(HostFsPath(path_), ignored);
    }
    FolderBeside(const FolderBeside&) = delete;
    FolderBeside& operator=(const FolderBeside&) = delete;

    const std::string& Path() const { return path_; }
    // The folder is no longer this object's to remove.
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

// `path` ("Pictures/a.jpg") below `folder` with the host's separators.
std::string Below(const std::string& folder, const std::string& path, char separator)
{
    std::string joined = folder + separator + path;
    for (size_t i = folder.size(); i < joined.size(); ++i)
        if (joined[i] == '/') joined[i] = separator;
    return joined;
}

std::string Contents(const FolderFile& file)
{
    if (file.Source.empty()) return file.Bytes;
    const std::optional<std::vector<uint8_t>> bytes = ReadAll(file.Source);
    if (!bytes) throw FolderError("cannot read " + file.Source);
    std::string contents(bytes->begin(), bytes->end());
    if (file.Inverted)
        for (char& c : contents) c = static_cast<char>(~c);
    return contents;
}

void WriteFiles(const std::string& folder, const std::vector<FolderFile>& files, char separator, const FileStore& store)
{
    for (const FolderFile& file : files) {
        const std::string path = Below(folder, file.Path, separator);
        std::error_code error;
        fs::create_directories(HostFsPath(path).parent_path(), error);
        if (error) throw FolderError("cannot make the folder for " + path + ": " + error.message());
        if (!ReplaceWholeFile(store, path, Contents(file))) throw FolderError("cannot write " + path);
    }
}

void Rename(const std::string& from, const std::string& to)
{
    std::error_code error;
    fs::rename(HostFsPath(from), HostFsPath(to), error);
    if (error) throw FolderError("cannot move " + from + " to " + to + ": " + error.message());
}

// Puts `made` in the place of what is at `target`, which is moved aside first,
// removed once `made` is in its place, and moved back where `made` cannot be.
void ReplaceWith(FolderBeside& made, const std::string& target)
{
    FolderBeside aside(target, "old");
    std::error_code ignored;
    fs::remove(HostFsPath(aside.Path()), ignored);  // only its name was wanted
    Rename(target, aside.Path());
    try {
        Rename(made.Path(), target);
    } catch (const FolderError& failed) {
        try {
            Rename(aside.Path(), target);
        } catch (const FolderError&) {
            aside.Keep();  // never lost: it stays where it was moved
            throw FolderError(std::string(failed.what()) + "; what was there is now " + aside.Path());
        }
        throw;
    }
    made.Keep();
}  // what was there goes with `aside`

}  // namespace

bool SomethingAt(const std::string& hostPath)
{
    std::error_code error;
    return fs::symlink_status(HostFsPath(hostPath), error).type() != fs::file_type::not_found && !error;
}

void MakeFolder(const std::string& target, const std::vector<FolderFile>& files, bool replace, char separator,
                const FileStore& store)
{
    if (SomethingAt(target) && !replace) throw FolderError(target + " already exists (--force replaces it)");
    std::error_code error;
    fs::create_directories(HostFsPath(target).parent_path(), error);
    if (error) throw FolderError("cannot make the folder " + target + ": " + error.message());
    FolderBeside made(target, "making");
    WriteFiles(made.Path(), files, separator, store);
    if (SomethingAt(target)) {
        if (!replace) throw FolderError(target + " appeared while the saver was made; left as it is");
        ReplaceWith(made, target);
        return;
    }
    Rename(made.Path(), target);
    made.Keep();
}

}  // namespace imagesaver::tool
