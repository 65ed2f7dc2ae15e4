#include "slideshow/picture_deck.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace imagesaver {

// In order: every entry. Shuffled: the first entry of each path once (a list
// naming a picture twice holds one picture twice), then shuffled, and a round
// that would start with the picture dealt last starts with another one.
void PictureDeck::Deal()
{
    order_.clear();
    dealt_ = 0;
    if (!shuffled_) {
        for (size_t i = 0; i < list_.size(); ++i) order_.push_back(i);
        return;
    }
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < list_.size(); ++i)
        if (seen.insert(list_[i]).second) order_.push_back(i);
    for (size_t i = order_.size(); i > 1; --i)
        std::swap(order_[i - 1], order_[static_cast<size_t>(random_.Random(static_cast<int32_t>(i)))]);
    if (order_.size() > 1 && lastPath_ == list_[order_.front()]) {
        const size_t other = 1 + static_cast<size_t>(random_.Random(static_cast<int32_t>(order_.size() - 1)));
        std::swap(order_.front(), order_[other]);
    }
}

std::optional<size_t> PictureDeck::Next(const std::vector<std::string>& list, bool shuffled)
{
    if (list.empty()) return std::nullopt;
    if (list != list_ || shuffled != shuffled_) {
        list_ = list;
        shuffled_ = shuffled;
        Deal();
    } else if (dealt_ == order_.size()) {
        Deal();
    }
    last_ = order_[dealt_++];
    lastPath_ = list_[*last_];
    return last_;
}

}  // namespace imagesaver
