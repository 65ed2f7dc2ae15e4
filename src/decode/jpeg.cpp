// JPEG through libjpeg-turbo. Library errors longjmp back to Guarded(), which
// runs one library call at a time in a frame holding no C++ object, and are
// turned into PictureDecodeError there; rows are handed to the sink between
// calls, so nothing jumps over a destructor.
#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "decode/formats.h"
#include "decode/jpeg_scans.h"

namespace imagesaver::decode {
namespace {

constexpr const char* kFormat = "JPEG";
// A file decoded through coefficients held for the whole picture (2 bytes a sample at full size,
// whatever the output scale) can hold any number of scans, each a pass over the blocks of the
// components it lists. Before those coefficients are allocated, its scans are counted by walking
// its markers in the bytes (jpeg_scans.h), and it is refused, with nothing allocated, for more
// than kMaxScans scans or more blocks than kMaxScanPasses passes over the picture's blocks of
// every component (or kMaxScanBlocks in all). The budget in passes follows the picture's size and
// leaves four times what libjpeg's own scripts make (about 5 passes in colour, 6 in grey); a file
// of hundreds of passes is made to exhaust, not to show. The progress monitor keeps the absolute
// bounds as the scans arrive, behind the walk.
constexpr int kMaxScans = 300;
constexpr uint64_t kMaxScanPasses = 24;
constexpr uint64_t kMaxScanBlocks = uint64_t{1} << 28;
// The coefficients of the largest pictures the pixel limit admits, in 4:2:0 colour (750 MB for
// 250 megapixels), fit; a picture that needs more fails in the library before decoding.
constexpr long kMaxLibraryMemory = 1L << 30;

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

struct ProgressMonitor {
    jpeg_progress_mgr Base;
    j_decompress_ptr Info;
    const std::atomic<bool>* Cancel;
    uint64_t Blocks;  // of every component, once the header is read
};

extern "C" void JpegOnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

extern "C" void JpegOnMessage(j_common_ptr, int) {}

uint64_t ComponentBlocks(const jpeg_component_info& component)
{
    return uint64_t{component.width_in_blocks} * component.height_in_blocks;
}

// The blocks of every component: one pass over the picture.
uint64_t PictureBlocks(j_decompress_ptr info)
{
    uint64_t blocks = 0;
    for (int c = 0; c < info->num_components; ++c) blocks += ComponentBlocks(info->comp_info[c]);
    return blocks;
}

// Behind the walk over the markers: the scans as they arrive, each taken as a pass over the whole
// picture. The library calls this every few rows of each pass, so a cancelled decode ends here too.
extern "C" void JpegOnProgress(j_common_ptr info)
{
    auto* monitor = reinterpret_cast<ProgressMonitor*>(info->progress);
    const auto scans = static_cast<uint64_t>(std::max(monitor->Info->input_scan_number, 0));
    if (scans > kMaxScans || scans * monitor->Blocks > kMaxScanBlocks) ERREXIT(info, JERR_NOTIMPL);
    if (monitor->Cancel && monitor->Cancel->load(std::memory_order_relaxed)) ERREXIT(info, JERR_NOTIMPL);
}

class Decompressor {
public:
    explicit Decompressor(Bytes bytes, const std::atomic<bool>* cancel = nullptr)
    {
        info_.err = jpeg_std_error(&errors_.Base);
        errors_.Base.error_exit = JpegOnError;
        errors_.Base.emit_message = JpegOnMessage;
        errors_.Message[0] = 0;
        if (!Guarded([](j_decompress_ptr d) { jpeg_create_decompress(d); })) Fail(kFormat, errors_.Message);
        created_ = true;
        info_.mem->max_memory_to_use = kMaxLibraryMemory;
        progress_.Base.progress_monitor = JpegOnProgress;
        progress_.Info = &info_;
        progress_.Cancel = cancel;
        info_.progress = &progress_.Base;
        bytes_ = bytes;
    }
    ~Decompressor()
    {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    j_decompress_ptr Info() { return &info_; }

    // Runs one library call; a library error becomes PictureDecodeError.
    template <typename Call>
    void Run(Call call)
    {
        if (!Guarded(call)) Fail(kFormat, errors_.Message);
    }

private:
    // No C++ object with a destructor lives in this frame or in `call`'s.
    template <typename Call>
    bool Guarded(Call call)
    {
        if (setjmp(errors_.Jump) != 0) return false;
        call(&info_);
        return true;
    }

    jpeg_decompress_struct info_{};
    ErrorManager errors_{};
    ProgressMonitor progress_{};
    bool created_ = false;
    Bytes bytes_;

public:
    // Reads the headers from the bytes given at construction.
    void ReadHeader()
    {
        const unsigned char* data = bytes_.data();
        const auto size = static_cast<unsigned long>(bytes_.size());
        Run([data, size](j_decompress_ptr d) {
            jpeg_mem_src(d, data, size);
            jpeg_read_header(d, TRUE);
        });
        progress_.Blocks = PictureBlocks(&info_);
    }
};

void ReadHeader(Decompressor& jpeg)
{
    jpeg.ReadHeader();
    CheckPictureSize(kFormat, jpeg.Info()->image_width, jpeg.Info()->image_height);
}

// The smallest of 1/8, 1/4, 1/2 and 1/1 whose output still covers the minimum size; no minimum
// (0 x 0) means full size.
void ChooseScale(Decompressor& jpeg, const DecodeOptions& options)
{
    j_decompress_ptr info = jpeg.Info();
    info->scale_num = 1;
    if (options.MinWidth <= 0 && options.MinHeight <= 0) return;
    for (unsigned denominator : {8u, 4u, 2u, 1u}) {
        info->scale_denom = denominator;
        jpeg.Run([](j_decompress_ptr d) { jpeg_calc_output_dimensions(d); });
        if (static_cast<int64_t>(info->output_width) >= options.MinWidth &&
            static_cast<int64_t>(info->output_height) >= options.MinHeight) {
            return;
        }
    }
}

bool IsCmyk(j_decompress_ptr info) { return info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK; }

// Adobe's files store CMYK inverted (0 = full ink); others store it plain.
void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr, size_t width, bool inverted)
{
    for (size_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        bgr[0] = static_cast<uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<uint8_t>((c * k + 127) / 255);
    }
}

// A progressive picture is held whole as coefficients while its scans arrive. Its first scan codes
// each block of the first component in one bit at least: a file shorter than that is cut off too
// early to show anything, and fails before the coefficients are allocated.
void CheckProgressiveData(j_decompress_ptr info, size_t size)
{
    if (!info->progressive_mode) return;
    if (uint64_t{size} * 8 < ComponentBlocks(info->comp_info[0]))
        Fail(kFormat, "progressive data too short for the picture");
}

// The library holds the whole picture's coefficients when its first scan is progressive or leaves
// components out; a single scan of every component is decoded a few rows at a time.
bool HoldsCoefficients(j_decompress_ptr info)
{
    return info->progressive_mode || info->comps_in_scan < info->num_components;
}

// The file's scans, counted before the library allocates the coefficients they fill.
void CheckScans(j_decompress_ptr info, Bytes bytes)
{
    if (!HoldsCoefficients(info)) return;
    std::array<JpegComponentBlocks, MAX_COMPONENTS> components;
    const auto count = static_cast<size_t>(info->num_components);
    for (size_t c = 0; c < count; ++c)
        components[c] = {info->comp_info[c].component_id, ComponentBlocks(info->comp_info[c])};
    const JpegScanCount scans = CountJpegScans(bytes, std::span(components.data(), count));
    const uint64_t budget = std::min(kMaxScanPasses * PictureBlocks(info), kMaxScanBlocks);
    if (scans.Scans > kMaxScans || scans.Blocks > budget) Fail(kFormat, "too many scans for the picture");
}

// The orientation of the first APP1 segment that holds an EXIF block.
uint8_t JpegOrientation(j_decompress_ptr info)
{
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ExifOrientation(Bytes(m->data, m->data_length));
    }
    return 1;
}

}  // namespace

PictureSize JpegSize(Bytes bytes)
{
    Decompressor jpeg(bytes);
    jpeg.Run([](j_decompress_ptr d) { jpeg_save_markers(d, JPEG_APP0 + 1, 0xFFFF); });
    ReadHeader(jpeg);
    return {static_cast<int32_t>(jpeg.Info()->image_width), static_cast<int32_t>(jpeg.Info()->image_height),
            JpegOrientation(jpeg.Info())};
}

void DecodeJpeg(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    Decompressor jpeg(bytes, options.Cancel);
    ReadHeader(jpeg);
    j_decompress_ptr info = jpeg.Info();
    const bool cmyk = IsCmyk(info);
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    ChooseScale(jpeg, options);
    CheckProgressiveData(info, bytes.size());
    CheckScans(info, bytes);
    jpeg.Run([](j_decompress_ptr d) { jpeg_start_decompress(d); });
    CheckCancel(options);

    const size_t width = info->output_width;
    std::vector<uint8_t> samples(width * static_cast<size_t>(info->output_components));
    std::vector<uint8_t> bgr(cmyk ? width * 3 : 0);
    sink.Begin(static_cast<int32_t>(width), static_cast<int32_t>(info->output_height));
    while (info->output_scanline < info->output_height) {
        const auto y = static_cast<int32_t>(info->output_scanline);
        JSAMPROW row = samples.data();
        JSAMPARRAY rows = &row;
        JDIMENSION got = 0;
        jpeg.Run([rows, &got](j_decompress_ptr d) { got = jpeg_read_scanlines(d, rows, 1); });
        if (got != 1) Fail(kFormat, "no scanline decoded");
        if (cmyk) {
            CmykToBgr(samples.data(), bgr.data(), width, info->saw_Adobe_marker);
            sink.Row(y, bgr.data());
        } else {
            sink.Row(y, samples.data());
        }
    }
}

}  // namespace imagesaver::decode
