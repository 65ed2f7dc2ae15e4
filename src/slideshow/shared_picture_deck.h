// One picture deck dealt to the shows of several windows, one window a
// monitor. Each show takes a seat; the deck knows the picture each seat shows
// and the one it prepares next, and deals a seat the next card that no other
// seat shows or is about to show and that is not the seat's own picture. When
// the list is too short for that, it deals, in this order of preference, a
// picture another seat shows now (it will likely have changed by the time this
// one comes in), one another seat is about to show, and last the seat's own.
// Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "slideshow/picture_deck.h"

namespace imagesaver {

class SharedPictureDeck {
public:
    using Seat = size_t;

    explicit SharedPictureDeck(RandomGenerator& random, PlayHistory* history = nullptr) : deck_(random, history) {}

    Seat Join();
    void Leave(Seat seat);
    // The index in `list` of the next entry for `seat`, now the picture it
    // prepares; nothing for an empty list.
    std::optional<size_t> Next(Seat seat, const PictureCatalog& catalog, bool shuffled);
    // `seat` has brought a picture in: it shows `path` now and prepares nothing.
    void Shown(Seat seat, const std::string& path);

    const std::string& Showing(Seat seat) const { return seats_.at(seat).showing; }
    const std::string& Preparing(Seat seat) const { return seats_.at(seat).preparing; }
    size_t Seated() const;

private:
    struct Place {
        bool taken = false;
        std::string showing;
        std::string preparing;
    };
    int CostFor(Seat seat, const std::string& path) const;

    PictureDeck deck_;
    std::vector<Place> seats_;
};

}  // namespace imagesaver
