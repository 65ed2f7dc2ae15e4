// Reading the settings record from the settings file and writing it back.
#pragma once

#include <stdexcept>
#include <string>

#include "settings/ini_file.h"
#include "settings/saver_settings.h"

namespace imagesaver {

// Raised by WriteSettings at the first key that cannot be written.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}
};

// Fills every stored field and the transition set; the media lists are left
// alone. A missing key or a value that is not of the field's type gives the
// field its default.
void ReadSettings(SaverSettings& record, const IniFile& file);

// The "Transitions" section applied to the standard set: a key k whose value
// is not true switches style k div 3 off.
TransitionSet ReadTransitionSet(const IniSnapshot& file);

// Writes the written fields in write order; raises SettingsWriteError.
void WriteSettings(const SaverSettings& record, const IniFile& file);

}  // namespace imagesaver
