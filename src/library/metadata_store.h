// Where what a picture file says about itself is kept once it has been read
// (the library's index), so that it outlives the run.
#pragma once

#include <string>

#include "metadata/picture_metadata.h"

namespace imagesaver {

class MetadataStore {
public:
    virtual ~MetadataStore() = default;
    // Keeps `metadata` for the picture at `path`; from any thread, without
    // waiting. A picture the store does not hold is passed over.
    virtual void Keep(const std::string& path, const PictureMetadata& metadata) = 0;
};

}  // namespace imagesaver
