// The user's own folders on Windows, each with a trailing separator.
#pragma once

#include <string>

namespace imagesaver::win32 {

// IMAGESAVER_CACHE when set, else %LOCALAPPDATA%\ImageSaver\.
std::string CacheFolder();
// The user's Pictures folder (FOLDERID_Pictures).
std::string PicturesFolder();
// %APPDATA%\ImageSaver\: settings of a saver whose own folder has none.
std::string SettingsFolder();

}  // namespace imagesaver::win32
