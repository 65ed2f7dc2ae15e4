// Libraries loaded with LoadLibraryA and freed when their owner goes.
#pragma once

#include "base/loaded_library.h"

namespace imagesaver::win32 {

class Win32LibraryLoader final : public LibraryLoader {
public:
    std::unique_ptr<::imagesaver::LoadedLibrary> Load(const std::string& path) override;
};

}  // namespace imagesaver::win32
