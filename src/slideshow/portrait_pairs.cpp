// Portrait pairs: the cards dealt after a picture are prepared with it as its
// possible partners, and the first portrait among them comes in beside it.
// The worker finds out which pictures are portraits (it reads them anyway);
// the slide show deals, and puts back the cards that did not come in, in the
// order they were dealt, so a landscape passed over while looking for a
// partner comes next.
#include "slideshow/slide_show.h"

namespace imagesaver {

namespace {

// The cards dealt after a picture to look for its partner: a portrait
// between landscapes still finds one, and a worker reads at most this many
// more files for a portrait.
constexpr size_t kPartnerLookahead = 3;

}  // namespace

bool SlideShow::PairsPortraits() const
{
    const ShowControl& show = *show_;
    return settings_.PortraitPairs && show.Width() > show.Height() && pictures_->Count() > 1 &&
           !AllPicturesIdentical(*pictures_);
}

std::vector<PicturePreparer::Partner> SlideShow::DealPartners()
{
    partnerCards_.clear();
    if (!PairsPortraits()) return {};
    std::vector<PicturePreparer::Partner> partners;
    const PictureCatalog& pictures = *pictures_;
    for (size_t i = 0; i < kPartnerLookahead; ++i) {
        const std::optional<size_t> index = sharedDeck_
                                                ? sharedDeck_->NextBeside(seat_, pictures, settings_.RandomImage)
                                                : deck_.Next(pictures, settings_.RandomImage);
        if (!index) break;
        std::string path = pictures.Path(static_cast<uint32_t>(*index));
        // The picture itself again (a new round began): never beside itself, nor next.
        if (path == preparedFile_) continue;
        partners.push_back({platform_.Files.HostPath(path), ReaderFor(path),
                            CaptionFor(settings_, path, platform_.Files.Style(), inPreview_),
                            CaptionMakerFor(static_cast<uint32_t>(*index), path)});
        partnerCards_.push_back({*index, std::move(path)});
    }
    return partners;
}

void SlideShow::PartnersTaken(std::optional<size_t> used)
{
    for (size_t i = 0; i < partnerCards_.size(); ++i) {
        if (used == i) continue;
        const DealtCard& card = partnerCards_[i];
        if (sharedDeck_)
            sharedDeck_->PutBack(seat_, card.Index, card.Path);
        else
            deck_.PutBack(card.Index);
    }
    partnerCards_.clear();
}

}  // namespace imagesaver
