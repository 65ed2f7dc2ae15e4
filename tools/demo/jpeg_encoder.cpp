/*
 * Compresses an RGB Canvas into an in-memory JPEG with libjpeg. The library's error exit is
 * redirected to longjmp back into compress, which destroys the compressor and returns false;
 * encodeJpeg turns that into an exception. A custom destination manager writes straight into the
 * caller's Bytes vector. startOutput sizes the vector to a first chunk, growOutput doubles it
 * whenever the library fills it, and finishOutput trims off the unused tail.
 */
#include "encoders.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <stdexcept>

#include <jpeglib.h>

namespace demo {

namespace {

// manager must stay the first member: jumpOnError casts the jpeg_error_mgr pointer held in
// info->err back to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Collects the compressed stream in a vector owned by the caller.
struct VectorDestination {
    // First member for the same reason: destinationOf casts info->dest back to the enclosing
    // VectorDestination.
    jpeg_destination_mgr manager;
    Bytes* bytes;
};

constexpr std::size_t firstChunk = 1 << 16;

VectorDestination& destinationOf(j_compress_ptr info) { return *reinterpret_cast<VectorDestination*>(info->dest); }

void startOutput(j_compress_ptr info)
{
    VectorDestination& destination = destinationOf(info);
    destination.bytes->resize(firstChunk);
    destination.manager.next_output_byte = destination.bytes->data();
    destination.manager.free_in_buffer = destination.bytes->size();
}

// Called only when the buffer is full, so the vector's whole size is in use. Both pointers are
// re-derived after resize because the data may move. From 64 KiB: 65536 used, resized to 131072,
// and writing resumes at offset 65536 with 65536 bytes free.
boolean growOutput(j_compress_ptr info)
{
    VectorDestination& destination = destinationOf(info);
    const std::size_t used = destination.bytes->size();
    destination.bytes->resize(used * 2);
    destination.manager.next_output_byte = destination.bytes->data() + used;
    destination.manager.free_in_buffer = used;
    return TRUE;
}

void finishOutput(j_compress_ptr info)
{
    VectorDestination& destination = destinationOf(info);
    // Cuts away the space the library never filled; 131072 bytes with 30000 still free leaves
    // 101072.
    destination.bytes->resize(destination.bytes->size() - destination.manager.free_in_buffer);
}

// Only trivially destructible objects live in this frame, so the library's error
// exit may leave it with longjmp.
bool compress(const Canvas& canvas, int quality, Bytes* out)
{
    jpeg_compress_struct info{};
    JpegError error{};
    VectorDestination destination{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    // A nonzero return means a library error jumped back here; the compressor is torn down and the
    // caller sees false.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    destination.manager.init_destination = startOutput;
    destination.manager.empty_output_buffer = growOutput;
    destination.manager.term_destination = finishOutput;
    destination.bytes = out;
    info.dest = &destination.manager;

    info.image_width = static_cast<JDIMENSION>(canvas.width());
    info.image_height = static_cast<JDIMENSION>(canvas.height());
    // Three bytes per pixel in RGB order, the layout Canvas::row hands out.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Asks for optimised Huffman tables, giving a smaller file at the cost of extra work in the
    // compressor.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // const_cast only because JSAMPROW is a non-const pointer type; compression reads these
        // rows.
        JSAMPROW row = const_cast<JSAMPROW>(canvas.row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

Bytes encodeJpeg(const Canvas& canvas, int quality)
{
    Bytes bytes;
    if (!compress(canvas, quality, &bytes)) {
        throw std::runtime_error("JPEG compression failed");
    }
    return bytes;
}

}  // namespace demo
