// One picture deck dealt to the shows of several windows, one window a
// monitor. Each show takes a seat; the deck knows the picture each seat shows
// and the one it prepares next, and deals a seat the next card that no other
// seat shows or is about to show and that is not the seat's own picture. When
// the list is too short for that, it deals, in this order of preference, a
// picture another seat shows now (it will likely have changed by the time this
// one comes in), one another seat is about to show, and last the seat's own.
// A seat may be dealt several cards for one slide (a portrait picture and the
// cards dealt looking for its partner); they are all about to show until the
// seat brings its slide in, and a card the seat puts back is its own: dealt
// to it again first, and kept from the other seats meanwhile.
// Main thread only.
#pragma once

#include <cstddef>
#include <deque>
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
    // As Next, for another picture of the slide `seat` prepares (its partner):
    // what the seat prepares already stays about to show.
    std::optional<size_t> NextBeside(Seat seat, const PictureCatalog& catalog, bool shuffled);
    // `index`, dealt to `seat` and not shown, is the seat's next card.
    void PutBack(Seat seat, size_t index, const std::string& path);
    // `seat` has brought a slide in: it shows `paths` now (a picture, or a
    // pair side by side) and prepares nothing.
    void Shown(Seat seat, std::vector<std::string> paths);
    void Shown(Seat seat, const std::string& path) { Shown(seat, std::vector<std::string>{path}); }

    // The first picture `seat` shows; empty for none.
    const std::string& Showing(Seat seat) const;
    // The first picture `seat` prepares; empty for none.
    const std::string& Preparing(Seat seat) const;
    size_t Seated() const;

private:
    struct PutBackCard {
        size_t Index;
        std::string Path;
    };
    struct Place {
        bool taken = false;
        std::vector<std::string> showing;    // the slide on screen, first picture first
        std::vector<std::string> preparing;  // the slide being prepared, first picture first
        std::deque<PutBackCard> putBack;     // dealt to this seat again first
    };
    static Place TakenPlace();
    int CostFor(Seat seat, const std::string& path) const;
    std::optional<size_t> Deal(Seat seat, const PictureCatalog& catalog, bool shuffled);

    PictureDeck deck_;
    std::vector<Place> seats_;
};

}  // namespace imagesaver
