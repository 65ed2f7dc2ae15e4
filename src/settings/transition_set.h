// The set of transition styles (0..127) the show may choose from.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "transitions/style_count.h"

namespace imagesaver {

class TransitionSet {
public:
    // Styles 1..127 without 119..122: what the show offers when nothing is switched off.
    static TransitionSet Standard();

    bool Contains(int style) const
    {
        return style >= 0 && style < kStyleCount && bits_.test(static_cast<size_t>(style));
    }
    void Add(int style);
    void Remove(int style);
    int Count() const { return static_cast<int>(bits_.count()); }
    bool Empty() const { return bits_.none(); }
    std::vector<int> Styles() const;

    friend bool operator==(const TransitionSet&, const TransitionSet&) = default;

private:
    std::bitset<kStyleCount> bits_;
};

}  // namespace imagesaver
