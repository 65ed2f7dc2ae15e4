#include "slideshow/picture_deck.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace imagesaver {

void PictureDeck::Deal(size_t count)
{
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), size_t{0});
    dealt_ = 0;
    if (!shuffled_ || count < 2) return;
    for (size_t i = count - 1; i > 0; --i)
        std::swap(order_[i], order_[static_cast<size_t>(random_.Random(static_cast<int32_t>(i + 1)))]);
    if (order_.front() == last_) {
        const size_t other = 1 + static_cast<size_t>(random_.Random(static_cast<int32_t>(count - 1)));
        std::swap(order_.front(), order_[other]);
    }
}

std::optional<size_t> PictureDeck::Next(const std::vector<std::string>& list)
{
    if (list.empty()) return std::nullopt;
    if (list != list_) {
        // The entry shown last, looked up in the new list, must not open the new deck.
        const std::optional<std::string> shown = last_ ? std::optional(list_[*last_]) : std::nullopt;
        last_.reset();
        if (shown) {
            const auto at = std::find(list.begin(), list.end(), *shown);
            if (at != list.end()) last_ = static_cast<size_t>(at - list.begin());
        }
        list_ = list;
        Deal(list.size());
    } else if (dealt_ == order_.size()) {
        Deal(list.size());
    }
    last_ = order_[dealt_++];
    return last_;
}

}  // namespace imagesaver
