/*
 * Builds captions from the settings template for the slide show. TemplateCaptionMaker packs the
 * template, path, number and count into a callable that the loader runs on the bytes it read. That
 * callable passes everything to TemplateCaptionForBytes, which gathers the picture's facts and
 * fills the template in. PictureNumber counts a picture's place among the catalog's present slots.
 */
#include "slideshow/template_caption.h"

#include "metadata/picture_metadata.h"

namespace imagesaver {

uint32_t PictureNumber(const PictureCatalog& pictures, uint32_t index)
{
    uint32_t number = 0;
    // Counts present slots from 0 through index inclusive, stopping at the catalog's end. With
    // slots 0 and 2 present, index 2 gives 2, and index 1 gives 1, the same number as the present
    // picture before it.
    for (uint32_t i = 0; i <= index && i < pictures.Slots(); ++i)
        if (pictures.Present(i)) ++number;
    return number;
}

std::string TemplateCaptionForBytes(const std::string& text, const std::string& path, std::span<const uint8_t> file,
                                    const FileSystem& files, uint32_t number, uint32_t count,
                                    const CaptionSources& sources, MetadataStore* store) noexcept
{
    try {
        PictureFacts facts;
        facts.Path = path;
        facts.Style = files.Style();
        facts.Number = number;
        facts.Count = count;
        facts.Metadata = ReadPictureMetadata(file);
        // The store receives the metadata before the template is filled in, so it keeps it even if
        // filling in then throws.
        if (store) store->Keep(path, facts.Metadata);
        if (!facts.Metadata.Taken) facts.Modified = files.ModifiedTime(path);
        return CaptionFromTemplate(text, facts, sources);
    } catch (...) {
        return "";  // no caption rather than no picture
    }
}

PictureLoader::CaptionMaker TemplateCaptionMaker(std::string text, const std::string& path, const FileSystem& files,
                                                 uint32_t number, uint32_t count, CaptionSources sources,
                                                 MetadataStore* store)
{
    // text is moved in and path is copied, so the caller's strings may go once the maker is built;
    // files is captured by reference.
    return [text = std::move(text), path, &files, number, count, sources, store](std::span<const uint8_t> file) {
        return TemplateCaptionForBytes(text, path, file, files, number, count, sources, store);
    };
}

}  // namespace imagesaver
