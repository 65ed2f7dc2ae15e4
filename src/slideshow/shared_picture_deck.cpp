#include "slideshow/shared_picture_deck.h"

#include <algorithm>

namespace imagesaver {

namespace {

// What a picture costs to deal to a seat, worst first.
constexpr int kOwnPicture = 3;      // a transition of the seat's picture onto itself
constexpr int kAnotherComing = 2;   // another seat is about to show it (or keeps it: it prepares nothing)
constexpr int kAnotherShowing = 1;  // another seat shows it now, and has its next one ready

}  // namespace

SharedPictureDeck::Seat SharedPictureDeck::Join()
{
    for (Seat s = 0; s < seats_.size(); ++s)
        if (!seats_[s].taken) {
            seats_[s] = Place{true, {}, {}};
            return s;
        }
    seats_.push_back(Place{true, {}, {}});
    return seats_.size() - 1;
}

void SharedPictureDeck::Leave(Seat seat)
{
    if (seat < seats_.size()) seats_[seat] = Place{};
}

size_t SharedPictureDeck::Seated() const
{
    return static_cast<size_t>(std::count_if(seats_.begin(), seats_.end(), [](const Place& p) { return p.taken; }));
}

int SharedPictureDeck::CostFor(Seat seat, const std::string& path) const
{
    int cost = seats_[seat].showing == path ? kOwnPicture : 0;
    for (Seat s = 0; s < seats_.size(); ++s) {
        const Place& other = seats_[s];
        if (s == seat || !other.taken) continue;
        const std::string& coming = other.preparing.empty() ? other.showing : other.preparing;
        if (coming == path)
            cost = std::max(cost, kAnotherComing);
        else if (other.showing == path)
            cost = std::max(cost, kAnotherShowing);
    }
    return cost;
}

std::optional<size_t> SharedPictureDeck::Next(Seat seat, const PictureCatalog& catalog, bool shuffled)
{
    if (seat >= seats_.size() || !seats_[seat].taken) return deck_.Next(catalog, shuffled);
    const std::optional<size_t> index =
        deck_.NextCheapest(catalog, shuffled, [&](uint32_t entry) { return CostFor(seat, catalog.Path(entry)); });
    seats_[seat].preparing = index ? catalog.Path(static_cast<uint32_t>(*index)) : std::string();
    return index;
}

void SharedPictureDeck::Shown(Seat seat, const std::string& path)
{
    if (seat >= seats_.size()) return;
    seats_[seat].showing = path;
    seats_[seat].preparing.clear();
}

}  // namespace imagesaver
