// Libraries loaded at run time and their exports looked up by name.
#pragma once

#include <memory>
#include <string>

namespace imagesaver {

// One loaded library; destroying it unloads it.
class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;
    // The address of the export `name`, or nullptr when the library has none.
    virtual void* Export(const char* name) const = 0;
};

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Loads the library at `path` (a bare file name goes through the system's
    // library search); nullptr when it cannot be loaded.
    virtual std::unique_ptr<LoadedLibrary> Load(const std::string& path) = 0;
};

}  // namespace imagesaver
