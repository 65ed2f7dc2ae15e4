#include "show/bench_photo.h"

#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace imagesaver::bench {
namespace {

namespace fs = std::filesystem;

// A photo-like row: smooth shapes with grain, about 1.5 bits a pixel at quality 90.
void PhotoRow(int y, uint32_t& noise, std::vector<uint8_t>& row)
{
    for (int x = 0; x < kPhotoWidth; ++x) {
        noise = noise * 1103515245 + 12345;
        const int grain = static_cast<int>((noise >> 16) % 17) - 8;
        const double a = std::sin(x * 0.002 + y * 0.001), b = std::cos(x * 0.0007 - y * 0.003);
        row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(128 + 90 * a + grain, 0.0, 255.0));
        row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(128 + 80 * b + grain, 0.0, 255.0));
        row[x * 3 + 2] =
            static_cast<uint8_t>(std::clamp(128 + 60 * a * b + ((x / 40 + y / 40) % 2) * 30 + grain, 0.0, 255.0));
    }
}

void WritePhoto(const std::string& file)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    FILE* out = std::fopen(file.c_str(), "wb");
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = kPhotoWidth;
    cinfo.image_height = kPhotoHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(kPhotoWidth * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < kPhotoHeight; ++y) {
        PhotoRow(y, noise, row);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// The file's size and FNV-1a checksum as one line of text; empty when it cannot be read.
std::string Fingerprint(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    uint64_t hash = 14695981039346656037ull, size = 0;
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it, ++size)
        hash = (hash ^ static_cast<uint8_t>(*it)) * 1099511628211ull;
    return std::to_string(size) + " " + std::to_string(hash);
}

std::string Recorded(const std::string& sumFile)
{
    std::ifstream in(sumFile);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

const std::string& PhotoFile()
{
    static const std::string path = [] {
        const fs::path folder = fs::temp_directory_path();
        const std::string file = (folder / "imagesaver-bench-6000x4000.jpg").string(), sumFile = file + ".sum";
        const std::string kept = Fingerprint(file);
        if (!kept.empty() && kept == Recorded(sumFile)) return file;
        // Made under a name of this process's own, so a concurrent run never reads half a file.
        const std::string fresh = file + "." + std::to_string(::getpid()) + ".tmp";
        WritePhoto(fresh);
        std::ofstream(fresh + ".sum") << Fingerprint(fresh) << "\n";
        fs::rename(fresh, file);
        fs::rename(fresh + ".sum", sumFile);
        return file;
    }();
    return path;
}

}  // namespace imagesaver::bench
