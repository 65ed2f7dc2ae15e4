// Libraries loaded with dlopen. A path may use "\" as a folder separator, as
// the settings files written on Windows do; a bare file name goes through the
// dynamic linker's search.
#pragma once

#include "base/loaded_library.h"

namespace imagesaver {

class PosixLibraryLoader final : public LibraryLoader {
public:
    std::unique_ptr<LoadedLibrary> Load(const std::string& path) override;
};

}  // namespace imagesaver
