/*
 * Makes the benchmark pictures from one photo-like row generator and keeps each one in the
 * temporary folder. The row loop restarts its noise at the same seed on every call, so each
 * encoder gets identical rows for a given size; the JPEG, PNG, WebP and HEIF writers encode these
 * rows, and the scan-bomb writer encodes flat grey. KeptFile wraps a writer: it reuses a file
 * whose size and checksum match the .sum beside it. Otherwise it writes under a per-process
 * temporary name and then moves the file and its sum into place. Each public accessor runs
 * KeptFile once per process through a function-local static.
 */
#include "show/bench_photo.h"

#include <jpeglib.h>
#include <libheif/heif.h>
#include <png.h>
#include <unistd.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace imagesaver::bench {
namespace {

namespace fs = std::filesystem;

// A photo-like row of R, G, B: smooth shapes with grain (about 1.5 bits a
// pixel at quality 90), or without it.
void PhotoRow(int y, uint32_t& noise, std::vector<uint8_t>& row, bool grainy)
{
    // The width comes from the buffer at 3 bytes a pixel, so an 18000-byte row is 6000 pixels.
    const int width = static_cast<int>(row.size() / 3);
    for (int x = 0; x < width; ++x) {
        // One linear congruential step per pixel; bits 16 and up, modulo 17, minus 8, give a grain
        // from -8 to 8 that is shared by all three channels of the pixel.
        noise = noise * 1103515245 + 12345;
        const int grain = grainy ? static_cast<int>((noise >> 16) % 17) - 8 : 0;
        // Slow sines and cosines of x and y give the smooth shapes; each channel is clamped to
        // 0..255 before the cast, so the grain never wraps.
        const double a = std::sin(x * 0.002 + y * 0.001), b = std::cos(x * 0.0007 - y * 0.003);
        row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(128 + 90 * a + grain, 0.0, 255.0));
        row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(128 + 80 * b + grain, 0.0, 255.0));
        // Blue also gets a checkerboard of 40-pixel squares: 30 is added where x / 40 + y / 40 is
        // odd, for example at x = 45, y = 0.
        row[x * 3 + 2] =
            static_cast<uint8_t>(std::clamp(128 + 60 * a * b + ((x / 40 + y / 40) % 2) * 30 + grain, 0.0, 255.0));
    }
}

// The picture's rows one after another, top first, each handed to `take(y, row)`.
template <typename Take>
void ForEachRow(int width, int height, bool grainy, Take take)
{
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // The seed restarts on every call, so the same width, height and grain always give
    // byte-for-byte the same rows, whichever format encodes them.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        PhotoRow(y, noise, row, grainy);
        // The row buffer is reused for the next row, so `take` must copy or consume the row before
        // it returns.
        take(y, row.data());
    }
}

void WriteJpeg(const std::string& file, bool progressive, int width = kPhotoWidth, int height = kPhotoHeight)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    FILE* out = std::fopen(file.c_str(), "wb");
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Quality 90 with baseline-limited tables; when progression is asked for, the library's simple
    // progressive script replaces the single sequential scan.
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    ForEachRow(width, height, true, [&](int, const uint8_t* row) {
        // jpeg_write_scanlines takes a non-const row pointer; the row is only read.
        JSAMPROW pointer = const_cast<JSAMPROW>(row);
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    });
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// The last scan of a JPEG file: from its last scan header to its end of image (inside a scan's
// data, 0xFF is followed only by 0x00 or a restart marker).
std::vector<uint8_t> LastScan(const std::vector<uint8_t>& jpeg)
{
    size_t last = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    // The copy stops two bytes short of the end, dropping the end-of-image marker; if no scan
    // header is found, it starts at the file's first byte.
    return {jpeg.begin() + static_cast<ptrdiff_t>(last), jpeg.end() - 2};
}

// Flat grey through a valid script (the DC in two steps, the AC coefficients in eleven), then its
// last refinement scan repeated up to 990 scans: the library takes each repeat for a whole pass.
void WriteScanBomb(const std::string& file)
{
    constexpr int kScans = 990;
    // Each entry is one component (component 0), spectral range Ss..Se and approximation Ah, Al:
    // the DC first scan at Al 1 and its refinement, then AC 1..63 first at Al 10.
    std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 1}, {1, {0}, 0, 0, 1, 0}, {1, {0}, 1, 63, 0, 10}};
    // Ten AC refinements follow, Ah from 10 down to 1 with Al one lower, so the valid script has
    // 13 scans.
    for (int al = 9; al >= 0; --al) script.push_back({1, {0}, 1, 63, al + 1, al});
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kScanBombWidth;
    cinfo.image_height = kScanBombHeight;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // Setting scan_info replaces the default script; the script vector lives until after
    // jpeg_finish_compress, which reads it.
    cinfo.scan_info = script.data();
    cinfo.num_scans = static_cast<int>(script.size());
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(kScanBombWidth, 128);
    // Every row is the same grey of 128, so one buffer serves all 12500 rows.
    for (JSAMPROW pointer = row.data(); cinfo.next_scanline < cinfo.image_height;)
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    jpeg_finish_compress(&cinfo);
    // The encoded bytes are copied out before the compressor is destroyed and the buffer from
    // jpeg_mem_dest is freed.
    std::vector<uint8_t> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    const std::vector<uint8_t> scan = LastScan(jpeg);
    // The valid file without its end marker; 977 copies of the last scan (990 minus 13) are
    // appended, then the end marker again.
    std::vector<uint8_t> bomb(jpeg.begin(), jpeg.end() - 2);
    for (size_t n = script.size(); n < kScans; ++n) bomb.insert(bomb.end(), scan.begin(), scan.end());
    bomb.insert(bomb.end(), {0xFF, 0xD9});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bomb.data()), static_cast<std::streamsize>(bomb.size()));
}

// Quickly compressed, as a camera or an editor's fast setting writes it.
void WritePng(const std::string& file, int width, int height, bool grainy)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    // Deflate level 1 and the SUB filter alone trade file size for a quick write.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    ForEachRow(width, height, grainy, [&](int, const uint8_t* row) { png_write_row(png, row); });
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

std::vector<uint8_t> PhotoPixels()
{
    // 6000 x 3 = 18000 bytes a row, 72 million bytes in all, held whole because WebPEncodeRGB
    // takes one buffer.
    const size_t stride = kPhotoWidth * 3;
    std::vector<uint8_t> pixels(stride * kPhotoHeight);
    ForEachRow(kPhotoWidth, kPhotoHeight, true,
               [&](int y, const uint8_t* row) { std::memcpy(pixels.data() + stride * y, row, stride); });
    return pixels;
}

void WriteWebp(const std::string& file)
{
    const std::vector<uint8_t> pixels = PhotoPixels();
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeRGB(pixels.data(), kPhotoWidth, kPhotoHeight, kPhotoWidth * 3, 85, &encoded);
    // A zero size means the encode failed; the throw reaches KeptFile, which removes the temporary
    // file.
    if (size == 0) throw std::runtime_error("WebP: the photo cannot be encoded");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
    WebPFree(encoded);
}

void Check(const heif_error& error)
{
    if (error.code != heif_error_Ok) throw std::runtime_error(std::string("libheif: ") + error.message);
}

// Encoded by the library's own HEVC or AV1 encoder, AV1 at its fastest (24 megapixels take it long).
void WriteHeif(const std::string& file, heif_compression_format compression)
{
    heif_init(nullptr);
    // The context, encoder and image are owned by unique_ptrs, so a Check that throws still
    // releases everything made before it.
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* encoder = nullptr;
    Check(heif_context_get_encoder_for_format(context.get(), compression, &encoder));
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoderOwner(encoder, heif_encoder_release);
    Check(heif_encoder_set_lossy_quality(encoder, 85));
    // Only the AV1 encoder gets these parameters; HEVC keeps the library's defaults.
    if (compression == heif_compression_AV1) {
        Check(heif_encoder_set_parameter_integer(encoder, "speed", 9));
        Check(heif_encoder_set_parameter_integer(encoder, "threads", 2));
    }
    heif_image* image = nullptr;
    Check(heif_image_create(kPhotoWidth, kPhotoHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image));
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> imageOwner(image, heif_image_release);
    Check(heif_image_add_plane(image, heif_channel_interleaved, kPhotoWidth, kPhotoHeight, 8));
    int stride = 0;
    // The plane's stride may be wider than 18000 bytes, so each row is copied to y times the
    // stride rather than packed.
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    ForEachRow(kPhotoWidth, kPhotoHeight, true, [&](int y, const uint8_t* row) {
        std::memcpy(plane + static_cast<size_t>(stride) * y, row, kPhotoWidth * 3);
    });
    // Encoding adds the image to the context; only then is the context written to the file.
    Check(heif_context_encode_image(context.get(), image, encoder, nullptr, nullptr));
    Check(heif_context_write_to_file(context.get(), file.c_str()));
}

// The file's size and FNV-1a checksum as one line of text; empty when it cannot be read.
std::string Fingerprint(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the empty string, which KeptFile treats as never
    // matching.
    if (!in) return {};
    uint64_t hash = 14695981039346656037ull, size = 0;
    // Size and hash come from one byte-by-byte pass over the stream.
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it, ++size)
        hash = (hash ^ static_cast<uint8_t>(*it)) * 1099511628211ull;
    return std::to_string(size) + " " + std::to_string(hash);
}

std::string Recorded(const std::string& sumFile)
{
    std::ifstream in(sumFile);
    std::string line;
    // Only the first line is compared; a missing .sum file yields an empty line.
    std::getline(in, line);
    return line;
}

// The file `name` in the temporary folder, made by `write` unless a good copy is kept.
std::string KeptFile(const std::string& name, void (*write)(const std::string&))
{
    const fs::path folder = fs::temp_directory_path();
    const std::string file = (folder / name).string(), sumFile = file + ".sum";
    const std::string kept = Fingerprint(file);
    // Both fingerprints must be non-empty and equal, so a file that was changed, truncated or left
    // without its sum is made again.
    if (!kept.empty() && kept == Recorded(sumFile)) return file;
    // Made under a name of this process's own, so a concurrent run never reads half a file.
    const std::string fresh = file + "." + std::to_string(::getpid()) + ".tmp";
    try {
        // A writer that throws leaves a partial temporary file, which is removed here before the
        // error goes on to the caller.
        write(fresh);
    } catch (...) {
        fs::remove(fresh);
        throw;
    }
    // The sum is taken from the finished temporary file, so it records the bytes that are then
    // moved into place.
    std::ofstream(fresh + ".sum") << Fingerprint(fresh) << "\n";
    // The picture is renamed before its sum; fs::rename replaces any kept file or sum of the same
    // name.
    fs::rename(fresh, file);
    fs::rename(fresh + ".sum", sumFile);
    return file;
}

}  // namespace

const std::string& PhotoFile()
{
    // The function-local static runs KeptFile only on the first call; if the write throws, the
    // static stays unset and the next call tries again.
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000.jpg", [](const std::string& f) { WriteJpeg(f, false); });
    return path;
}

const std::string& PortraitPhotoFile()
{
    static const std::string path = KeptFile("imagesaver-bench-3000x4000.jpg", [](const std::string& f) {
        // Same generator and quality as the landscape photo, at 3000 x 4000.
        WriteJpeg(f, false, kPortraitWidth, kPortraitHeight);
    });
    return path;
}

const std::string& ProgressivePhotoFile()
{
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000-progressive.jpg", [](const std::string& f) { WriteJpeg(f, true); });
    return path;
}

const std::string& PngPhotoFile()
{
    static const std::string path = KeptFile(
        "imagesaver-bench-6000x4000.png", [](const std::string& f) { WritePng(f, kPhotoWidth, kPhotoHeight, true); });
    return path;
}

const std::string& WebpPhotoFile()
{
    static const std::string path = KeptFile("imagesaver-bench-6000x4000.webp", WriteWebp);
    return path;
}

const std::string& HeicPhotoFile()
{
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000.heic", [](const std::string& f) { WriteHeif(f, heif_compression_HEVC); });
    return path;
}

const std::string& AvifPhotoFile()
{
    static const std::string path =
        KeptFile("imagesaver-bench-6000x4000.avif", [](const std::string& f) { WriteHeif(f, heif_compression_AV1); });
    return path;
}

const std::string& HugePngFile()
{
    // No grain, so only the smooth shapes and checkerboard are encoded; the raw pixels come to 675
    // million bytes.
    static const std::string path = KeptFile("imagesaver-bench-15000x15000.png",
                                             [](const std::string& f) { WritePng(f, kHugeSide, kHugeSide, false); });
    return path;
}

const std::string& ScanBombFile()
{
    // WriteScanBomb is passed directly as the writer, and the file name carries no size.
    static const std::string path = KeptFile("imagesaver-bench-scan-bomb.jpg", WriteScanBomb);
    return path;
}

}  // namespace imagesaver::bench
