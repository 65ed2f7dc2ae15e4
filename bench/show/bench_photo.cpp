#include "show/bench_photo.h"

#include <jpeglib.h>
#include <png.h>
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

// A photo-like row of R, G, B: smooth shapes with grain (about 1.5 bits a
// pixel at quality 90), or without it.
void PhotoRow(int y, uint32_t& noise, std::vector<uint8_t>& row, bool grainy = true)
{
    const int width = static_cast<int>(row.size() / 3);
    for (int x = 0; x < width; ++x) {
        noise = noise * 1103515245 + 12345;
        const int grain = grainy ? static_cast<int>((noise >> 16) % 17) - 8 : 0;
        const double a = std::sin(x * 0.002 + y * 0.001), b = std::cos(x * 0.0007 - y * 0.003);
        row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(128 + 90 * a + grain, 0.0, 255.0));
        row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(128 + 80 * b + grain, 0.0, 255.0));
        row[x * 3 + 2] =
            static_cast<uint8_t>(std::clamp(128 + 60 * a * b + ((x / 40 + y / 40) % 2) * 30 + grain, 0.0, 255.0));
    }
}

void WritePhoto(const std::string& file, bool progressive)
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
    if (progressive) jpeg_simple_progression(&cinfo);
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

// A smooth picture without grain, as a scan or a rendering is; quickly compressed.
void WriteHugePng(const std::string& file)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, kHugeSide, kHugeSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(kHugeSide) * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < kHugeSide; ++y) {
        PhotoRow(y, noise, row, false);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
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

// The file `name` in the temporary folder, made by `write` unless a good copy is kept.
std::string KeptFile(const std::string& name, void (*write)(const std::string&))
{
    const fs::path folder = fs::temp_directory_path();
    const std::string file = (folder / name).string(), sumFile = file + ".sum";
    const std::string kept = Fingerprint(file);
    if (!kept.empty() && kept == Recorded(sumFile)) return file;
    // Made under a name of this process's own, so a concurrent run never reads half a file.
    const std::string fresh = file + "." + std::to_string(::getpid()) + ".tmp";
    write(fresh);
    std::ofstream(fresh + ".sum") << Fingerprint(fresh) << "\n";
    fs::rename(fresh, file);
    fs::rename(fresh + ".sum", sumFile);
    return file;
}

}  // namespace

const std::string& PhotoFile()
{
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000.jpg", [](const std::string& f) { WritePhoto(f, false); });
    return path;
}

const std::string& ProgressivePhotoFile()
{
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000-progressive.jpg", [](const std::string& f) { WritePhoto(f, true); });
    return path;
}

const std::string& HugePngFile()
{
    static const std::string path = KeptFile("imagesaver-bench-15000x15000.png", WriteHugePng);
    return path;
}

}  // namespace imagesaver::bench
