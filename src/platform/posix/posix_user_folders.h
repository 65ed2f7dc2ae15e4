// The user's own folders on a Posix host, each with a trailing separator.
#pragma once

#include <string>

namespace imagesaver {

// IMAGESAVER_CACHE when set, else $XDG_CACHE_HOME/imagesaver/, else ~/.cache/imagesaver/.
std::string PosixCacheFolder();
// XDG_PICTURES_DIR of ~/.config/user-dirs.dirs when it names one, else ~/Pictures/.
std::string PosixPicturesFolder();
// $XDG_CONFIG_HOME/imagesaver/, else ~/.config/imagesaver/.
std::string PosixSettingsFolder();

}  // namespace imagesaver
