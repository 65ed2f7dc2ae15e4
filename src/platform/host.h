// What the host platform gives the start-up: its file system, where the
// installation folder is recorded, the running executable and the
// foreground window. Each platform folder implements these once.
#pragma once

#include <cstdint>
#include <string>

#include "base/loaded_library.h"
#include "base/window_handle.h"
#include "base/files/file_store.h"
#include "base/files/file_system.h"
#include "settings/locations.h"
#include "show/show_host.h"

namespace imagesaver {

const FileSystem& HostFileSystem();
// Whole files read and replaced at once (the settings file).
const FileStore& HostFileStore();
const InstallDirSource& HostInstallDirSource();
// Full path of the running executable.
std::string HostExecutablePath();
// `path` made absolute against the current folder.
std::string HostFullPath(const std::string& path);
// The foreground window; none where there is none (or no window system).
WindowHandle HostForegroundWindow();
// A seed for the process-wide generator, from the clock.
uint32_t HostClockSeed();
// The platform's caption text: GDI on Windows, FreeType and fontconfig on Linux.
TextRenderer& HostTextRenderer();
// Picture formats only the platform decodes (Windows metafiles); nullptr where there are none.
PlatformPictures* HostPictures();
// Loads libraries at run time (the MP3 player's decoder library).
LibraryLoader& HostLibraryLoader();

}  // namespace imagesaver
