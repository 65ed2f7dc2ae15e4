/*
 * Reads a file's bytes, undoes the inversion of encrypted pictures, chooses a decoder from the
 * extension and contents, then reads the header or decodes the whole picture into a sink that
 * keeps no rows. The verdict names the format and size, with notes on a misleading extension, EXIF
 * orientation and a full decode; an exception from reading or decoding becomes an unusable verdict
 * with its message.
 */
#include "picture_check.h"

#include "base/files/read_all.h"
#include "base/files/paths.h"
#include "platform/null/null_back_end.h"
#include "decode/picture_decode.h"

namespace imagesaver::tool {

namespace {

// Takes the rows and keeps nothing.
class DiscardingSink final : public RowSink {
public:
    // Every row is ignored, so a full decode checks only that decoding succeeds.
    void Begin(int32_t, int32_t) override {}
    void Row(int32_t, const uint8_t*) override {}
};

}  // namespace

PictureVerdict CheckPicture(const std::string& hostPath, bool decodeWhole, bool inverted)
{
    const std::string ext = UpperExtension(hostPath);
    std::optional<std::vector<uint8_t>> bytes = ReadAll(hostPath);
    if (!bytes) return {false, "cannot be read"};
    if (bytes->empty()) return {false, "empty file (0 bytes)"};
    if (inverted)
        for (uint8_t& b : *bytes) b = static_cast<uint8_t>(~b);
    const std::optional<PictureFormat> format = ChoosePictureFormat(ext, *bytes);
    if (!format) {
        // Bytes no decoder here recognizes may still be a picture the platform handles by its
        // extension; such a file is taken as usable without being read further.
        const PlatformPictures* platform = null::NullBackEnd().Pictures;
        if (platform && platform->Handles(ext)) return {true, "a picture of the platform's own"};
        return {false, ext.empty() ? "no extension: the show takes none" : "the show takes no " + ext + " files"};
    }
    try {
        const PictureSize size = ReadPictureSize(*format, *bytes);
        if (decodeWhole) {
            DiscardingSink sink;
            DecodePicture(*format, *bytes, DecodeOptions{}, sink);
        }
        std::string text =
            std::string(FormatName(*format)) + ' ' + std::to_string(size.Width) + " x " + std::to_string(size.Height);
        // A JPEG named .PNG gets ", named .PNG".
        if (FormatForExtension(ext) != format)
            text += std::string(", named ") + (ext.empty() ? "without extension" : ext);
        if (size.Orientation != 1)
            text += ", turned upright (EXIF orientation " + std::to_string(size.Orientation) + ")";
        if (decodeWhole) text += ", decodes";
        return {true, text};
    } catch (const std::exception& e) {
        return {false, std::string("cannot be decoded: ") + e.what()};
    }
}

}  // namespace imagesaver::tool
