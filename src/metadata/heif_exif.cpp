/*
 * Gets the EXIF metadata block of a HEIF file's primary image through libheif and returns the part
 * past its leading offset. The context reads `file` without copying it and is freed before the
 * function returns. The block is copied into the caller's vector, and the returned span points
 * into that vector. A failure at any step yields an empty span.
 */
#include "metadata/heif_exif.h"

#include <libheif/heif.h>

#include <memory>
#include <mutex>

namespace imagesaver {

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

void InitialiseHeifOnce()
{
    // The function-local once_flag makes heif_init run on the first call only, even when several
    // threads read at once.
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

uint32_t BigEndian32(std::span<const uint8_t> b)
{
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

// HEIF's EXIF block starts with the offset of the TIFF header past its first
// four bytes (usually 6, past "Exif\0\0").
std::span<const uint8_t> TiffPart(std::span<const uint8_t> block)
{
    if (block.size() < 4) return {};
    const uint64_t offset = BigEndian32(block);
    // The check compares against size minus four, so 4 + offset can never pass the end. For
    // example, a 20-byte block with offset 6 yields its last 10 bytes.
    if (offset > block.size() - 4) return {};
    return block.subspan(4 + offset);
}

}  // namespace

std::span<const uint8_t> HeifExifBlock(std::span<const uint8_t> file, size_t limit, std::vector<uint8_t>& exif)
{
    InitialiseHeifOnce();
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context || heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr).code !=
                        heif_error_Ok)
        return {};
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok) return {};
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) != 1) return {};
    const size_t size = heif_image_handle_get_metadata_size(handle.get(), id);
    if (size == 0 || size > limit) return {};
    exif.resize(size);
    if (heif_image_handle_get_metadata(handle.get(), id, exif.data()).code != heif_error_Ok) return {};
    return TiffPart(exif);
}

}  // namespace imagesaver
