/*
 * Keeps one record per seat (taken, what it shows, what it prepares, the cards it put back) and
 * deals every seat from one PictureDeck. Next and NextBeside first return the seat's put-back
 * cards that still match the catalog. Otherwise they let the deck choose by CostFor, which scores
 * a path by how it clashes with the other seats. Next replaces what the seat prepares and
 * NextBeside adds to it, and Shown moves the seat to its new slide and clears what it prepares. A
 * seat out of range or not taken falls back to the plain deck and keeps no record.
 */
#include "slideshow/shared_picture_deck.h"

#include <algorithm>

namespace imagesaver {

namespace {

// What a picture costs to deal to a seat, worst first.
constexpr int kOwnPicture = 3;      // a transition of the seat's picture onto itself
constexpr int kAnotherComing = 2;   // another seat is about to show it (or keeps it: it prepares nothing)
constexpr int kAnotherShowing = 1;  // another seat shows it now, and has its next one ready

}  // namespace

// The lowest free seat is reused before the vector grows, so seat numbers stay small; a reused
// seat starts with nothing shown, prepared or put back.
SharedPictureDeck::Seat SharedPictureDeck::Join()
{
    for (Seat s = 0; s < seats_.size(); ++s)
        if (!seats_[s].taken) {
            seats_[s] = TakenPlace();
            return s;
        }
    seats_.push_back(TakenPlace());
    return seats_.size() - 1;
}

void SharedPictureDeck::Leave(Seat seat)
{
    // The place is reset, not erased, so every other seat keeps its number; a seat out of range is
    // ignored.
    if (seat < seats_.size()) seats_[seat] = Place{};
}

size_t SharedPictureDeck::Seated() const
{
    return static_cast<size_t>(std::count_if(seats_.begin(), seats_.end(), [](const Place& p) { return p.taken; }));
}

namespace {

const std::string& FirstOf(const std::vector<std::string>& paths)
{
    // A static empty string, so the reference Showing and Preparing return stays valid after the
    // call.
    static const std::string none;
    return paths.empty() ? none : paths.front();
}

bool Holds(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace

SharedPictureDeck::Place SharedPictureDeck::TakenPlace()
{
    Place place;
    place.taken = true;
    return place;
}

const std::string& SharedPictureDeck::Preparing(Seat seat) const { return FirstOf(seats_.at(seat).preparing); }

const std::string& SharedPictureDeck::Showing(Seat seat) const { return FirstOf(seats_.at(seat).showing); }

int SharedPictureDeck::CostFor(Seat seat, const std::string& path) const
{
    // The worst clash over all seats wins. For example, if seat 0 shows a.jpg and prepares c.jpg,
    // then b.jpg costs seat 1 nothing, a.jpg costs it 1 and c.jpg costs it 2. If seat 0 prepares
    // nothing, a.jpg costs 2, because that seat keeps it.
    int cost = Holds(seats_[seat].showing, path) ? kOwnPicture : 0;
    for (Seat s = 0; s < seats_.size(); ++s) {
        const Place& other = seats_[s];
        // Free seats are skipped, so a seat that left constrains no one.
        if (s == seat || !other.taken) continue;
        const bool shows = Holds(other.showing, path);
        const bool comes = Holds(other.preparing, path) || (other.preparing.empty() && shows) ||
                           std::any_of(other.putBack.begin(), other.putBack.end(),
                                       [&](const PutBackCard& card) { return card.Path == path; });
        if (comes)
            cost = std::max(cost, kAnotherComing);
        else if (shows)
            cost = std::max(cost, kAnotherShowing);
    }
    return cost;
}

std::optional<size_t> SharedPictureDeck::Deal(Seat seat, const PictureCatalog& catalog, bool shuffled)
{
    // There is no range check here: Deal is reached only through Next and NextBeside, which have
    // checked the seat.
    std::deque<PutBackCard>& putBack = seats_[seat].putBack;
    while (!putBack.empty()) {
        const PutBackCard card = putBack.front();
        putBack.pop_front();
        // A put-back card is returned only while its index is inside the catalog, present, and
        // still holds the same path. A stale card is dropped and the next one is tried.
        if (card.Index < catalog.Slots() && catalog.Present(static_cast<uint32_t>(card.Index)) &&
            catalog.Path(static_cast<uint32_t>(card.Index)) == card.Path)
            return card.Index;
    }
    // With no usable put-back card, the shared deck chooses, scoring each candidate entry by
    // CostFor of its path for this seat.
    return deck_.NextCheapest(catalog, shuffled, [&](uint32_t entry) { return CostFor(seat, catalog.Path(entry)); });
}

std::optional<size_t> SharedPictureDeck::Next(Seat seat, const PictureCatalog& catalog, bool shuffled)
{
    // A seat that never joined or has left deals straight from the deck, with no bookkeeping.
    if (seat >= seats_.size() || !seats_[seat].taken) return deck_.Next(catalog, shuffled);
    const std::optional<size_t> index = Deal(seat, catalog, shuffled);
    // Cleared first, so the seat prepares only the new card; if nothing is dealt, it prepares
    // nothing.
    seats_[seat].preparing.clear();
    if (index) seats_[seat].preparing.push_back(catalog.Path(static_cast<uint32_t>(*index)));
    return index;
}

std::optional<size_t> SharedPictureDeck::NextBeside(Seat seat, const PictureCatalog& catalog, bool shuffled)
{
    if (seat >= seats_.size() || !seats_[seat].taken) return deck_.Next(catalog, shuffled);
    const std::optional<size_t> index = Deal(seat, catalog, shuffled);
    // Nothing is cleared here, so the slide's first picture and the earlier partner cards stay
    // about to show for the other seats.
    if (index) seats_[seat].preparing.push_back(catalog.Path(static_cast<uint32_t>(*index)));
    return index;
}

void SharedPictureDeck::PutBack(Seat seat, size_t index, const std::string& path)
{
    if (seat >= seats_.size() || !seats_[seat].taken) {
        deck_.PutBack(index);
        return;
    }
    // The path is queued with the index so Deal can tell whether the catalog entry has changed by
    // the time the card comes back; the queue is first in, first out.
    seats_[seat].putBack.push_back({index, path});
}

void SharedPictureDeck::Shown(Seat seat, std::vector<std::string> paths)
{
    // Only the range is checked: a seat that has left still gets the record, which Join resets on
    // reuse.
    if (seat >= seats_.size()) return;
    seats_[seat].showing = std::move(paths);
    seats_[seat].preparing.clear();
}

}  // namespace imagesaver
