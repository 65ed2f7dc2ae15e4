/*
 * Makes a fresh, uniquely named folder under the system temp directory and keeps its path as UTF-8
 * text with a trailing separator, so callers build file paths by plain string concatenation. Each
 * access turns that text back into a filesystem path through Utf8Path, so non-ASCII names reach
 * the file system intact. The destructor removes the folder and everything in it.
 */
#include "temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace imagesaver::testing {

namespace fs = std::filesystem;

fs::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

TempFolder::TempFolder()
{
    // The stamp separates folders made at different times, and the counter separates two folders
    // made within one clock tick in the same process.
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir =
        fs::temp_directory_path() / ("imagesaver-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    const std::u8string utf8 = dir.u8string();
    path_.assign(utf8.begin(), utf8.end());
    path_ += static_cast<char>(fs::path::preferred_separator);
}

TempFolder::~TempFolder()
{
    // The error_code overload swallows removal failures, so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(Utf8Path(path_), ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::string path = path_ + name;
    // Binary mode writes the bytes exactly, with no newline translation.
    std::ofstream(Utf8Path(path), std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(Utf8Path(path_ + name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFolder::MakeFolder(const std::string& name) const
{
    fs::create_directories(Utf8Path(path_ + name));
    return path_ + name + static_cast<char>(fs::path::preferred_separator);
}

}  // namespace imagesaver::testing
