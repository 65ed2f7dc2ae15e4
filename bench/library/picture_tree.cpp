/*
 * Builds a throwaway picture library on disk. The constructor first makes a unique temporary root.
 * It writes one tiny BMP into a one-picture folder, then writes the same bytes into every library
 * folder, where each group folder holds up to 100 numbered subfolders. `root_` is declared first,
 * so it is constructed before the other members and its destructor still runs if the constructor
 * body throws, removing whatever was written. FreshCache hands out new cache folder names under
 * the same root by counting its calls.
 */
#include "library/picture_tree.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace imagesaver::bench {

namespace {

namespace fs = std::filesystem;

// Folder f goes into group f / 100 and subfolder f % 100; folder 257, for example, becomes
// g002/f57.
constexpr size_t kFoldersPerGroup = 100;

void PutLe(uint8_t* at, uint32_t value, int bytes)
{
    // Stores the low `bytes` bytes of value least significant first, as BMP headers hold them: 102
    // over 4 bytes gives 66 00 00 00.
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 4 x 4 24-bit BMP: its rows are 12 bytes, no padding.
std::array<uint8_t, 54 + 48> TinyBmp()
{
    std::array<uint8_t, 54 + 48> file{};
    struct Field {
        size_t At;
        uint32_t Value;
        int Bytes;
    };
    // Each entry is an offset, value and width in the BMP file and info headers: the signature,
    // the file size, pixels at offset 54, a 40-byte info header, 4 x 4 pixels, 1 plane, 24 bits
    // and 48 pixel bytes.
    const Field header[] = {{0, 'B', 1}, {1, 'M', 1}, {2, file.size(), 4}, {10, 54, 4}, {14, 40, 4},
                            {18, 4, 4},  {22, 4, 4},  {26, 1, 2},          {28, 24, 2}, {34, 48, 4}};
    for (const Field& f : header) PutLe(&file[f.At], f.Value, f.Bytes);
    // The pixel bytes only need to vary; i * 37 wraps to 8 bits.
    for (size_t i = 54; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 37);
    return file;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void WriteFile(const std::string& path, std::string_view bytes)
{
    // The unique_ptr closes the file on every way out, the throw included.
    const std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

std::string Numbered(char letter, size_t n, int digits)
{
    char text[32];
    // %0*zu pads n with zeros to `digits` places, so ('p', 7, 3) gives p007; a larger n just
    // prints more digits.
    std::snprintf(text, sizeof text, "%c%0*zu", letter, digits, n);
    return text;
}

}  // namespace

PictureTree::Root::Root()
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp fills in the trailing XXXXXX in place, so Path must end with them; an unset or empty
    // TMPDIR falls back to /tmp.
    Path = std::string(tmp && *tmp ? tmp : "/tmp") + "/imagesaver-libbench-XXXXXX";
    if (!mkdtemp(Path.data())) throw std::runtime_error("cannot make a folder like " + Path);
}

PictureTree::Root::~Root()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(Path, ignored);
}

PictureTree::PictureTree(size_t folders, size_t perFolder)
{
    const auto bmp = TinyBmp();
    const std::string_view bytes(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    library_ = root_.Path + "/library/";
    onePicture_ = root_.Path + "/one/";
    fs::create_directories(onePicture_);
    WriteFile(onePicture_ + "p000.bmp", bytes);
    for (size_t f = 0; f < folders; ++f) {
        const std::string folder =
            library_ + Numbered('g', f / kFoldersPerGroup, 3) + "/" + Numbered('f', f % kFoldersPerGroup, 2) + "/";
        fs::create_directories(folder);
        for (size_t p = 0; p < perFolder; ++p) WriteFile(folder + Numbered('p', p, 3) + ".bmp", bytes);
    }
    // Counts the library's pictures only, not the one in the one-picture folder.
    pictures_ = folders * perFolder;
}

// Pre-increment gives cache1, cache2 and so on, so each call returns a name not returned before;
// the folder itself is not made here.
std::string PictureTree::FreshCache() { return root_.Path + "/cache" + std::to_string(++caches_) + "/"; }

}  // namespace imagesaver::bench
