// Reading picture files for the control: the format chosen by the file's
// content (its extension only where the content has no signature we know),
// the file decoded into an opaque bitmap standing upright. A picture that will be
// fitted smaller is shrunk as its rows arrive (a JPEG decoded at a reduced
// DCT scale first), so a large photo never exists in memory at full size.
#include <algorithm>
#include <functional>

#include "base/files/paths.h"
#include "base/files/read_all.h"
#include "decode/picture_decode.h"
#include "graphics/orientation.h"
#include "graphics/resample.h"
#include "show/picture_loader.h"

namespace imagesaver {

namespace {

std::vector<uint8_t> ReadWholeFile(const std::string& fileName)
{
    std::optional<std::vector<uint8_t>> bytes = ReadAll(fileName);
    if (!bytes) throw PictureDecodeError("cannot read " + fileName);
    return std::move(*bytes);
}

// Shrinks the decoded rows straight to the fitted size.
class ShrinkingSink final : public RowSink {
public:
    ShrinkingSink(int32_t width, int32_t height) : width_(width), height_(height) {}
    void Begin(int32_t width, int32_t height) override
    {
        shrinker_ = std::make_unique<AreaShrinker>(width, height, std::min(width_, width), std::min(height_, height));
    }
    void Row(int32_t, const uint8_t* bgr) override { shrinker_->AddRow(bgr); }
    Bitmap24 Result() { return shrinker_ ? std::move(shrinker_->Result()) : Bitmap24(); }

private:
    int32_t width_, height_;
    std::unique_ptr<AreaShrinker> shrinker_;
};

}  // namespace

namespace {

// Reads the file at the first call and keeps its bytes for the load.
class FileBytes {
public:
    explicit FileBytes(const std::string& fileName) : fileName_(fileName) {}
    const std::vector<uint8_t>& operator()()
    {
        if (!bytes_) bytes_ = ReadWholeFile(fileName_);
        return *bytes_;
    }

private:
    const std::string& fileName_;
    std::optional<std::vector<uint8_t>> bytes_;
};

}  // namespace

bool PictureLoader::LoadImageFile(const std::string& fileName) noexcept
{
    FileBytes bytes(fileName);
    return LoadImage(fileName, std::ref(bytes));
}

bool PictureLoader::LoadImageData(const std::string& fileName, std::vector<uint8_t> bytes) noexcept
{
    return LoadImage(fileName, [&bytes]() -> const std::vector<uint8_t>& { return bytes; });
}

void PictureLoader::LoadPictureFile(PictureHolder& target, const std::string& fileName)
{
    FileBytes bytes(fileName);
    LoadPicture(target, fileName, std::ref(bytes));
}

void PictureLoader::LoadPicture(PictureHolder& target, const std::string& fileName, const ByteSource& read)
{
    const std::string ext = UpperExtension(fileName);
    const std::optional<PictureFormat> named = FormatForExtension(ext);
    if (named == PictureFormat::Jpeg || named == PictureFormat::Gif) target.Assign(Bitmap24());
    const std::vector<uint8_t>& bytes = read();
    const std::optional<PictureFormat> format = ChoosePictureFormat(ext, bytes);
    if (!format) {
        // The platform's own formats; anything else is an unregistered extension.
        if (!settings_.Pictures || !settings_.Pictures->Handles(ext))
            throw PictureDecodeError("unregistered picture extension: " + fileName);
        target.Assign(settings_.Pictures->Decode(ext, bytes, settings_.Color));
        return;
    }
    DecodeOptions options;
    options.Background = settings_.Color;
    options.Cancel = settings_.Cancel;
    target.Assign(DecodePictureBitmap(*format, bytes, options));
}

void PictureLoader::CheckCancel() const
{
    if (settings_.Cancel && settings_.Cancel->load(std::memory_order_relaxed)) throw PictureDecodeError("cancelled");
}

// The size FitToControl gives a pw x ph picture, or nothing when it leaves it alone.
std::optional<std::pair<int32_t, int32_t>> FittedSize(int32_t pw, int32_t ph, int32_t w, int32_t h, bool stretchSmall)
{
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return std::nullopt;
    if (!stretchSmall && pw <= w && ph <= h) return std::nullopt;
    // The shorter side is at least a pixel, however long and thin the picture.
    if (static_cast<double>(pw) / w > static_cast<double>(ph) / h)
        return std::pair{w, std::max(1, static_cast<int32_t>(ph / (static_cast<double>(pw) / w)))};
    return std::pair{std::max(1, static_cast<int32_t>(pw / (static_cast<double>(ph) / h))), h};
}

// A moving picture is kept at up to `scale` percent of the control's size (then fitted from there).
bool PictureLoader::LoadFitted(const std::string& fileName, const ByteSource& read, int32_t scale)
{
    if (!settings_.ComposeOnLoad || !settings_.FitLargeImages || settings_.FollowsPicture) return false;
    const std::vector<uint8_t>& bytes = read();
    const std::optional<PictureFormat> format = ChoosePictureFormat(UpperExtension(fileName), bytes);
    if (!format) return false;
    target_.Picture.Assign(Bitmap24());
    const PictureSize size = ReadPictureSize(*format, bytes);
    // Fitted as it stands upright; decoded and shrunk as it is stored, then turned.
    const bool turned = SwapsSides(size.Orientation);
    const int32_t uprightWidth = turned ? size.Height : size.Width, uprightHeight = turned ? size.Width : size.Height;
    const auto fitted = FittedSize(uprightWidth, uprightHeight, target_.Width * scale / 100,
                                   target_.Height * scale / 100, settings_.StretchSmallImages && scale == 100);
    if (!fitted || fitted->first > uprightWidth || fitted->second > uprightHeight) return false;  // not smaller
    DecodeOptions options;
    options.Background = settings_.Color;
    options.MinWidth = turned ? fitted->second : fitted->first;
    options.MinHeight = turned ? fitted->first : fitted->second;
    options.Cancel = settings_.Cancel;
    ShrinkingSink sink(options.MinWidth, options.MinHeight);
    DecodePicture(*format, bytes, options, sink);
    target_.Picture.Assign(Upright(sink.Result(), size.Orientation));
    return true;
}

}  // namespace imagesaver
