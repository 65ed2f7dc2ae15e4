// Libraries loaded at run time and their exports looked up by name.
#pragma once

#include <memory>
#include <string>

namespace imagesaver {

// One loaded library; destroying it lets go of it (the system unloads it
// once nothing else in the process holds it).
class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;
    // The address of the export `name`, or nullptr when the library has none.
    virtual void* Export(const char* name) const = 0;
};

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Loads the library at `path`; nullptr when it cannot be loaded. Where it
    // is looked for depends on the system: on Windows a path without a drive
    // or root (a bare name included) is taken from the program's own folder,
    // never searched for, and no error box shows; elsewhere backslashes
    // become slashes and the path goes to dlopen as it is, so a bare name
    // goes through the system's library search and a relative path starts
    // at the current folder.
    virtual std::unique_ptr<LoadedLibrary> Load(const std::string& path) = 0;
};

}  // namespace imagesaver
