// The settings file of a made saver, whole: every key of the settings table,
// the transitions switched off, and the media entries.
#pragma once

#include <string>
#include <vector>

#include "settings/saver_settings.h"

namespace imagesaver::tool {

// The file's text (UTF-8, CRLF lines): [Set] and [Caption] with every key of
// the table, those the saver writes in its own order and then the rest;
// [Transitions] with each standard style that `record` leaves out switched
// off; [Pictures] and [Music] with one entry each, on, in order. An entry
// that holds "=" is written with "**" for it, as the saver reads it.
std::string SettingsFileText(const SaverSettings& record, const std::vector<std::string>& pictures,
                             const std::vector<std::string>& music);

// The bytes to store: plain ASCII as it is, anything else UTF-16LE with its
// mark, which the saver reads alike on every system whatever its code page.
std::string SettingsFileBytes(const std::string& text);

// The media entry for `path` ("**" for each "=").
std::string MediaEntry(const std::string& path);

}  // namespace imagesaver::tool
