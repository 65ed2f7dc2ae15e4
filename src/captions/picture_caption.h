// A picture's caption from a template (caption_template.h) and what is known
// of the picture: its path, its file's modification time, its place in the
// show, and its own metadata.
//
// The fields:
//   {name}         the file's name without its extension
//   {file}         the file's name with it
//   {folder}       the name of the folder it is in
//   {date}         the day it was taken, else the day the file was last
//                  changed, as the user's long date ("14 March 2023")
//   {date:FORMAT}  the same moment as FORMAT says (date_text.h)
//   {time}         its time of day, "09:26"
//   {year}         its year
//   {title} {description} {camera}  from the picture's metadata
//   {place}        the town it was taken in, "Paris"
//   {country}      that town's country, "France"
//   {n} {count}    the picture's number in the show and the show's count
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/file_system.h"
#include "metadata/picture_metadata.h"
#include "places/place_table.h"

namespace imagesaver {

// What the platform gives captions; every member may be left out.
struct CaptionSources {
    const PlaceTable* Places = nullptr;                   // none: no {place} or {country}
    std::string (*LongDate)(const TakenTime&) = nullptr;  // none: PlainLongDate
};

struct PictureFacts {
    std::string Path;
    PathStyle Style = PathStyle::Posix;
    std::optional<int64_t> Modified;  // the file's last change, seconds since 1970 UTC
    uint32_t Number = 0, Count = 0;   // 1-based; 0: not in a show
    PictureMetadata Metadata;
};

std::string CaptionFromTemplate(std::string_view text, const PictureFacts& facts, const CaptionSources& sources);

// True when the template names a place, so that the place table is worth loading.
bool TemplateNeedsPlaces(std::string_view text);

}  // namespace imagesaver
