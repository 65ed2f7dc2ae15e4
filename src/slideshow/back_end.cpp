/*
 * Picks the first entry whose Available answers true and fills a back end from it, and runs a desk
 * show that is attached to the loop, opened, pumped until Closed answers true, then detached.
 */
#include "slideshow/back_end.h"

namespace imagesaver {

std::optional<BackEnd> ChooseBackEnd(std::span<const BackEndEntry* const> entries)
{
    for (const BackEndEntry* entry : entries) {
        if (!entry->Available()) continue;
        BackEnd chosen;
        chosen.Name = entry->Name;
        entry->Fill(chosen);
        return chosen;
    }
    return std::nullopt;
}

bool RunDesk(const ShowBackEnd& show, const SaverSettings& settings, RandomGenerator& random, uint32_t clockSeed,
             PictureLibrary* library, const CaptionSources* captions)
{
    DeskShow desk(*show.Desk, *show.System, *show.Music, settings, *show.Timers, random, clockSeed, library, captions);
    show.Loop->Attach(&desk);
    const bool shown = desk.Open();
    if (shown) show.Loop->Run([&desk] { return desk.Closed(); });
    // Detached before `desk` is destroyed on return, so the loop keeps no pointer to it.
    show.Loop->Attach(nullptr);
    return shown;
}

}  // namespace imagesaver
