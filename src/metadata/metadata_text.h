// The text fields of a picture's metadata, made fit to show.
#pragma once
#include <string>
#include <string_view>

namespace imagesaver {

// Metadata text as UTF-8 on one line: bytes that are not valid UTF-8 are read
// as Windows-1252 (what older cameras and IPTC without a character set
// write), a run of tabs and line breaks becomes one space, other control
// characters (trailing NULs included) are dropped, and the ends are trimmed.
std::string CleanMetadataText(std::string_view raw);

}  // namespace imagesaver
