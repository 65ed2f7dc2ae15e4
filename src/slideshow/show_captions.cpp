/*
 * Loads the place table only when the template names places and captions are drawn at all. It
 * hands captions a pointer to the table only when the table holds entries, alongside the
 * platform's long date.
 */
#include "slideshow/show_captions.h"

#include "places/place_table_location.h"

namespace imagesaver {

ShowCaptions::ShowCaptions(const BackEnd& host, const SaverSettings& settings)
{
    const bool named = TemplateNeedsPlaces(settings.CaptionTemplate) && !settings.ForceHide && settings.Position != 0;
    if (named && host.Files && host.ExecutablePath) places_ = LoadPlaceTable(*host.Files, host.ExecutablePath());
    sources_.Places = places_.Empty() ? nullptr : &places_;
    sources_.LongDate = host.LongDate;
}

}  // namespace imagesaver
