/*
 * Stands in for the install-folder source. A test fills Records by name and may replace either
 * default folder, and both are returned exactly as set.
 */
#pragma once

#include <map>

#include "settings/locations.h"

namespace imagesaver::testing {

// Install-folder records held in a map, with fixed default folders.
class FakeInstallDirSource final : public InstallDirSource {
public:
    std::map<std::string, std::string> Records;
    std::string Preferred = "C:\\Program Files\\brisko\\Rozezedoruv Uva";
    std::string Fallback = "C:\\Program Files\\brisko\\Screensaver";

    // Names are matched exactly, and a name not in Records gives no folder.
    std::optional<std::string> RecordedInstallDir(const std::string& name) const override
    {
        auto it = Records.find(name);
        if (it == Records.end()) return std::nullopt;
        return it->second;
    }
    std::string PreferredDefaultInstallDir() const override { return Preferred; }
    std::string FallbackDefaultInstallDir() const override { return Fallback; }
};

}  // namespace imagesaver::testing
