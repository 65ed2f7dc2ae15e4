// What one run's template captions draw on: the platform's long date and,
// when the template names a place, the place table shipped with the program
// (loaded once, here, and only then).
#pragma once

#include "captions/picture_caption.h"
#include "places/place_table.h"
#include "settings/saver_settings.h"
#include "slideshow/back_end.h"

namespace imagesaver {

class ShowCaptions {
public:
    ShowCaptions(const BackEnd& host, const SaverSettings& settings);
    ShowCaptions(const ShowCaptions&) = delete;
    ShowCaptions& operator=(const ShowCaptions&) = delete;

    const CaptionSources* Sources() const { return &sources_; }

private:
    PlaceTable places_;
    CaptionSources sources_;
};

}  // namespace imagesaver
