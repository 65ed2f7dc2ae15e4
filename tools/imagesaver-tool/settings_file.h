// A saver's settings file read as the saver reads it, for the tool's commands.
#pragma once

#include <optional>
#include <string>

#include "settings/saver_settings.h"

namespace imagesaver::tool {

// The record of the settings file `file`; nothing when it is not there.
std::optional<SaverSettings> ReadSaverSettings(const std::string& file);

}  // namespace imagesaver::tool
