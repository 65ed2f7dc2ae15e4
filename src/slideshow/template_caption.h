// Captions from the settings' template ([Caption] Template): what the slide
// show hands the loading thread so that it fills the template in from the
// picture file it has read.
#pragma once

#include <cstdint>
#include <string>

#include "base/files/file_system.h"
#include "captions/picture_caption.h"
#include "library/metadata_store.h"
#include "library/picture_catalog.h"
#include "show/picture_loader.h"

namespace imagesaver {

// A picture's number in the show: its place among the catalog's present
// pictures, from 1.
uint32_t PictureNumber(const PictureCatalog& pictures, uint32_t index);

// Fills `text` in for the picture at `path` from the bytes the loader read:
// its metadata, the file's modification time where it has no date, its
// number of `count`. `files` and what `sources` points at must outlive the
// load; the maker is called on the loading thread and never throws.
// The metadata read is handed to `store`, when there is one, which must outlive the load too.
PictureLoader::CaptionMaker TemplateCaptionMaker(std::string text, const std::string& path, const FileSystem& files,
                                                 uint32_t number, uint32_t count, CaptionSources sources,
                                                 MetadataStore* store = nullptr);

// The caption a template gives a picture file read whole: the same as the show draws.
std::string TemplateCaptionForBytes(const std::string& text, const std::string& path, std::span<const uint8_t> file,
                                    const FileSystem& files, uint32_t number, uint32_t count,
                                    const CaptionSources& sources, MetadataStore* store = nullptr) noexcept;

}  // namespace imagesaver
