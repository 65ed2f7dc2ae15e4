// Libraries loaded through LoadLibraryFromKnownPlace (never searched for, no
// error box) and freed when their owner goes.
#pragma once

#include "base/loaded_library.h"

namespace imagesaver::win32 {

class Win32LibraryLoader final : public LibraryLoader {
public:
    std::unique_ptr<LoadedLibrary> Load(const std::string& path) override;
};

}  // namespace imagesaver::win32
