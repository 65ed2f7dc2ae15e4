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

void PictureDeck::Refill(const std::vector<std::string>& list, bool shuffled)
{
    if (list != list_ || shuffled != shuffled_) {
        list_ = list;
        shuffled_ = shuffled;
        Deal();
    } else if (dealt_ == order_.size()) {
        Deal();
    }
}

size_t PictureDeck::DealAt(size_t position)
{
    std::swap(order_[dealt_], order_[position]);
    last_ = order_[dealt_++];
    lastPath_ = list_[*last_];
    return *last_;
}

std::optional<size_t> PictureDeck::Next(const std::vector<std::string>& list, bool shuffled)
{
    if (list.empty()) return std::nullopt;
    Refill(list, shuffled);
    return DealAt(dealt_);
}

std::optional<size_t> PictureDeck::NextCheapest(const std::vector<std::string>& list, bool shuffled,
                                                const std::function<int(const std::string&)>& cost)
{
    if (list.empty()) return std::nullopt;
    Refill(list, shuffled);
    size_t best = dealt_;
    int bestCost = cost(list_[order_[dealt_]]);
    for (size_t i = dealt_ + 1; i < order_.size() && bestCost > 0; ++i) {
        const int c = cost(list_[order_[i]]);
        if (c < bestCost) {
            best = i;
            bestCost = c;
        }
    }
    if (bestCost > 0 && dealt_ > 0) {
        // Every card left is in use: a new round may hold one that is free
        // again, or at least one that costs less.
        std::vector<size_t> keptOrder = order_;
        const size_t keptDealt = dealt_;
        Deal();
        size_t fresh = 0;
        int freshCost = cost(list_[order_[0]]);
        for (size_t i = 1; i < order_.size() && freshCost > 0; ++i) {
            const int c = cost(list_[order_[i]]);
            if (c < freshCost) {
                fresh = i;
                freshCost = c;
            }
        }
        if (freshCost < bestCost) return DealAt(fresh);
        order_ = std::move(keptOrder);
        dealt_ = keptDealt;
    }
    return DealAt(best);
}

}  // namespace imagesaver
