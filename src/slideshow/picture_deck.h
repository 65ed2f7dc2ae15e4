// The order a show deals its pictures in.
//
// In order, the list is dealt from the top, round after round, entry by
// entry. Shuffled, it is dealt like a deck of cards: every picture once, in
// random order, before any repeats (a picture is a path: a list naming one
// twice holds it once in the deck), and a new round never starts with the
// picture the last one ended on, so no picture shows twice running while the
// list holds two. A list that differs from the one the deck was dealt for, or a
// change between the two orders, starts a new deck. The randomness comes
// from the given generator alone, so a seeded show deals the same order
// every time.
//
// One deck may serve several windows (the monitors of one desk, through
// SharedPictureDeck): each call deals the next card, passing over the cards
// the other windows show, so no two windows show the same entry at once while
// the list is long enough. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"

namespace imagesaver {

class PictureDeck {
public:
    explicit PictureDeck(RandomGenerator& random) : random_(random) {}

    // The index in `list` of the next entry; nothing for an empty list.
    std::optional<size_t> Next(const std::vector<std::string>& list, bool shuffled);
    // As Next, but by what each picture costs to show now (0: nothing against
    // it; more: worse): the first card of the round left that costs nothing,
    // the cards passed over staying in the round; when every card left costs
    // something, the first free card of a new round (the rest of this one
    // given up: those pictures are in use); when none is free, the cheapest card
    // left in this round, or of a new round where that is cheaper still. With
    // a cost of nothing for every picture, as Next.
    std::optional<size_t> NextCheapest(const std::vector<std::string>& list, bool shuffled,
                                       const std::function<int(const std::string&)>& cost);
    // The index of the entry dealt last, in the list it was dealt from.
    std::optional<size_t> Last() const { return last_; }

private:
    void Deal();
    // Deals a new deck when the list or the order changed, a new round when this one is out.
    void Refill(const std::vector<std::string>& list, bool shuffled);
    size_t DealAt(size_t position);  // the card at `position` of the round left, dealt now

    RandomGenerator& random_;
    bool shuffled_ = false;
    std::vector<std::string> list_;  // the list the current deck was dealt for
    std::vector<size_t> order_;
    size_t dealt_ = 0;  // cards of order_ dealt so far
    std::optional<size_t> last_;
    std::optional<std::string> lastPath_;
};

}  // namespace imagesaver
