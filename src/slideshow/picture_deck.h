// The order a show deals its pictures in.
//
// In order, the list is dealt from the top, round after round. Shuffled, it
// is dealt like a deck of cards: every entry once, in random order, before
// any repeats, and a new round never starts with the entry the last round
// ended on (for lists of two or more). A list that differs from the one the
// deck was dealt for starts a new deck, which does not start with the entry
// shown last either. The randomness comes from the given
// generator alone, so a seeded show deals the same order every time.
//
// One deck may serve several windows (the monitors of one desk): each call
// deals the next card, so no two windows show the same entry at once while
// the list is long enough. Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"

namespace imagesaver {

class PictureDeck {
public:
    PictureDeck(RandomGenerator& random, bool shuffled) : random_(random), shuffled_(shuffled) {}

    // The index in `list` of the next entry; nothing for an empty list.
    std::optional<size_t> Next(const std::vector<std::string>& list);

private:
    void Deal(size_t count);

    RandomGenerator& random_;
    const bool shuffled_;
    std::vector<std::string> list_;  // the list the current deck was dealt for
    std::vector<size_t> order_;
    size_t dealt_ = 0;  // cards of order_ dealt so far
    std::optional<size_t> last_;
};

}  // namespace imagesaver
