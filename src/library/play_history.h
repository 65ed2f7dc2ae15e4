// What a deck remembers beyond one run: which pictures the round under way
// has dealt, and the one dealt last. A deck without one remembers only its
// own run. What outlives the run is what came on screen (Shown): a picture
// dealt and prepared but never shown is dealt again by the next run.
#pragma once

#include <cstdint>
#include <optional>

namespace imagesaver {

class PlayHistory {
public:
    virtual ~PlayHistory() = default;
    // True when the entry of the catalog was dealt in the round under way,
    // in this run or an earlier one.
    virtual bool DealtThisRound(uint32_t index) const = 0;
    // The entry dealt last, perhaps in an earlier run.
    virtual std::optional<uint32_t> LastDealt() const = 0;
    // The deck has dealt the entry.
    virtual void Dealt(uint32_t index) = 0;
    // The entry dealt has come on screen.
    virtual void Shown(uint32_t index) = 0;
    // Every picture of the round has been dealt: the next round begins.
    virtual void NewRound() = 0;
};

}  // namespace imagesaver
