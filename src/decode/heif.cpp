// HEIC and AVIF through libheif (its built-in libde265 and dav1d decoders):
// the primary image, upright (the library applies the container's rotation,
// mirror and crop), decoded whole to interleaved 8-bit R, G, B (and A).
#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "decode/formats.h"

namespace imagesaver::decode {

namespace {

constexpr const char* kFormat = "HEIF";

// The library's plugins are registered once for the process, before any thread decodes.
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

void Check(const heif_error& error)
{
    if (error.code != heif_error_Ok) Fail(kFormat, error.message ? error.message : "library error");
}

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The file read from `bytes` (which must outlive it) and its primary image, checked against the size limits.
class HeifFile {
public:
    explicit HeifFile(Bytes bytes) : context_(heif_context_alloc())
    {
        InitialiseOnce();
        if (!context_) Fail(kFormat, "out of memory");
        heif_context_set_maximum_image_size_limit(context_.get(), kMaxPictureSide);
        Check(heif_context_read_from_memory_without_copy(context_.get(), bytes.data(), bytes.size(), nullptr));
        heif_image_handle* handle = nullptr;
        Check(heif_context_get_primary_image_handle(context_.get(), &handle));
        handle_.reset(handle);
        width_ = heif_image_handle_get_width(handle);
        height_ = heif_image_handle_get_height(handle);
        CheckPictureSize(kFormat, width_, height_);
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const heif_image_handle* Handle() const { return handle_.get(); }

private:
    std::unique_ptr<heif_context, ContextFree> context_;
    std::unique_ptr<const heif_image_handle, HandleRelease> handle_;
    int32_t width_ = 0, height_ = 0;
};

// A decoded row of R, G, B (and A) as B, G, R; alpha blended onto the background, an opaque row only reordered.
void RowToBgr(const uint8_t* in, bool alpha, Bgr background, std::vector<uint8_t>& bgr)
{
    const size_t width = bgr.size() / 3;
    if (!alpha) {
        for (size_t x = 0; x < width; ++x, in += 3) bgr[x * 3] = in[2], bgr[x * 3 + 1] = in[1], bgr[x * 3 + 2] = in[0];
        return;
    }
    for (size_t x = 0; x < width; ++x, in += 4) {
        bgr[x * 3 + 0] = Blend(in[2], in[3], background.B);
        bgr[x * 3 + 1] = Blend(in[1], in[3], background.G);
        bgr[x * 3 + 2] = Blend(in[0], in[3], background.R);
    }
}

}  // namespace

bool IsHeif(Bytes bytes)
{
    if (bytes.size() < 12) return false;
    const int length = static_cast<int>(std::min<size_t>(bytes.size(), 4096));
    const heif_filetype_result kind = heif_check_filetype(bytes.data(), length);
    return kind == heif_filetype_yes_supported || kind == heif_filetype_yes_unsupported;
}

PictureSize HeifSize(Bytes bytes)
{
    const HeifFile file(bytes);
    return {file.Width(), file.Height()};
}

void DecodeHeif(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    const HeifFile file(bytes);
    CheckCancel(options);
    const bool alpha = heif_image_handle_has_alpha_channel(file.Handle()) != 0;
    const std::unique_ptr<heif_decoding_options, OptionsFree> decoding(heif_decoding_options_alloc());
    if (!decoding) Fail(kFormat, "out of memory");
    decoding->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    Check(heif_decode_image(file.Handle(), &decoded, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, decoding.get()));
    const std::unique_ptr<const heif_image, ImageRelease> image(decoded);
    const int32_t width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int32_t height = heif_image_get_height(decoded, heif_channel_interleaved);
    CheckPictureSize(kFormat, width, height);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    if (!plane || heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8 ||
        stride < width * channels)
        Fail(kFormat, "unexpected decoded layout");
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3);
    sink.Begin(width, height);
    for (int32_t y = 0; y < height; ++y) {
        RowToBgr(plane + static_cast<size_t>(y) * static_cast<size_t>(stride), alpha, options.Background, bgr);
        sink.Row(y, bgr.data());
    }
}

}  // namespace imagesaver::decode
