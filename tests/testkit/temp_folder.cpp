#include "temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace imagesaver::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir =
        fs::temp_directory_path() / ("imagesaver-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    path_ = dir.string();
    path_ += static_cast<char>(fs::path::preferred_separator);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(fs::path(path_), ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::string path = path_ + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(path_ + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFolder::MakeFolder(const std::string& name) const
{
    fs::create_directories(fs::path(path_ + name));
    return path_ + name + static_cast<char>(fs::path::preferred_separator);
}

}  // namespace imagesaver::testing
