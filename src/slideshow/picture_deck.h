// The order a show deals its pictures in.
//
// In order, the catalog is dealt from the top, round after round, entry by
// entry. Shuffled, it is dealt like a deck of cards: every picture once, in
// random order, before any repeats (a picture is a path: a catalog naming one
// twice holds it once in the deck), and a new round never starts with the
// picture the last one ended on, so no picture shows twice running while the
// catalog holds two. Entries added to the catalog while a round is under way
// are dealt in that round (shuffled in among the cards left); entries gone
// from it are passed over. Another catalog, or a change between the two
// orders, starts a new deck. The randomness comes from the given generator
// alone, so a seeded show deals the same order every time.
//
// With a PlayHistory the rounds go on across runs: a new deck leaves out what
// the history says the round under way has dealt, in order it starts after
// the entry dealt last, and every deal and new round is told to it.
//
// One deck may serve several windows (the monitors of one desk, through
// SharedPictureDeck): each call deals the next card, passing over the cards
// the other windows show, so no two windows show the same entry at once while
// the catalog is long enough. Main thread only.
//
// A card dealt but not shown (a landscape picture dealt while looking for a
// portrait's partner) can be put back: the cards put back are dealt first, in
// the order they came back, before anything else of the round or of a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "library/picture_catalog.h"
#include "library/play_history.h"

namespace imagesaver {

class PictureDeck {
public:
    explicit PictureDeck(RandomGenerator& random, PlayHistory* history = nullptr) : random_(random), history_(history)
    {
    }

    // The index in `catalog` of the next entry; nothing when none is present.
    std::optional<size_t> Next(const PictureCatalog& catalog, bool shuffled);
    // As Next, but by what each picture costs to show now (0: nothing against
    // it; more: worse): the first card of the round left that costs nothing,
    // the cards passed over staying in the round; when every card left costs
    // something, the first free card of a new round (the rest of this one
    // given up: those pictures are in use); when none is free, the cheapest card
    // left in this round, or of a new round where that is cheaper still. With
    // a cost of nothing for every picture, as Next.
    std::optional<size_t> NextCheapest(const PictureCatalog& catalog, bool shuffled,
                                       const std::function<int(uint32_t)>& cost);
    // The index of the entry dealt last.
    std::optional<size_t> Last() const { return last_; }
    // `index`, dealt and not shown, is dealt again before any other card
    // (while its entry is present).
    void PutBack(size_t index) { putBack_.push_back(static_cast<uint32_t>(index)); }

private:
    void Deal(bool resuming);
    // Deals a new deck for another catalog or order, takes in the entries
    // added since the last look, and deals a new round when this one is out.
    bool Refill(const PictureCatalog& catalog, bool shuffled);
    void TakeInAdded();
    bool Dealable(uint32_t index) const;
    void DropGoneCards();
    size_t DealAt(size_t position);  // the card at `position` of the round left, dealt now
    std::optional<size_t> DealPutBack(const PictureCatalog& catalog);

    RandomGenerator& random_;
    PlayHistory* history_;
    const PictureCatalog* catalog_ = nullptr;
    uint64_t catalogId_ = 0;  // the catalog the deck was dealt for
    uint32_t seenSlots_ = 0;  // its entries the deck has taken in
    bool shuffled_ = false;
    std::vector<uint32_t> order_;
    size_t dealt_ = 0;                           // cards of order_ dealt so far
    std::optional<uint64_t> checkedGeneration_;  // the catalog's generation the cards left were all dealable at
    std::optional<size_t> last_;
    std::optional<std::string> lastPath_;
    std::deque<uint32_t> putBack_;  // cards to deal again first
};

}  // namespace imagesaver
