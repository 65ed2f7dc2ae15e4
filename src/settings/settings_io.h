// Reading the settings record from the settings file and writing it back.
#pragma once

#include <stdexcept>
#include <string>

#include "settings/ini_file.h"
#include "settings/media_entries.h"
#include "settings/saver_settings.h"

namespace imagesaver {

// Raised by WriteSettings when the file is left as it was: "Unable to write
// to PATH", with the reason where the file was refused rather than failed.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const std::string& path, const std::string& reason = {})
        : std::runtime_error("Unable to write to " + path + (reason.empty() ? "" : ": " + reason))
    {
    }
};

// Fills every stored field and the transition set; the media lists are left
// alone. A missing key or a value that is not of the field's type gives the
// field its default.
void ReadSettings(SaverSettings& record, const IniFile& file);
void ReadSettings(SaverSettings& record, const IniSnapshot& file);

// The "Transitions" section applied to the standard set: a key k whose value
// is not true switches style k div 3 off.
TransitionSet ReadTransitionSet(const IniSnapshot& file);

// Writes the written fields in write order, from one reading of the file and
// in one replacement of it; raises SettingsWriteError, the file untouched.
// With `pictures`, the same write makes them the whole [Pictures] section, in
// their order, each "1" or "0"; every other section and key stays as it is.
void WriteSettings(const SaverSettings& record, const IniFile& file, const FileStore& store,
                   const std::vector<MediaEntry>* pictures = nullptr);

}  // namespace imagesaver
