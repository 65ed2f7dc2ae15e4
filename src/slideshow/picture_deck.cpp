#include "slideshow/picture_deck.h"

#include <utility>

namespace imagesaver {

bool PictureDeck::Dealable(uint32_t index) const
{
    return catalog_->Present(index) && (!shuffled_ || catalog_->IsFirstOfPath(index));
}

// In order: every entry present, from the one after the entry dealt last when
// resuming. Shuffled: each path present once (less what the round under way
// has dealt already when resuming), shuffled, and a round that would start
// with the picture dealt last starts with another one.
void PictureDeck::Deal(bool resuming)
{
    order_.clear();
    dealt_ = 0;
    checkedGeneration_ = catalog_->Generation();  // only dealable cards are dealt in
    const uint32_t slots = catalog_->Slots();
    if (!shuffled_) {
        uint32_t first = 0;
        if (resuming && history_)
            if (const std::optional<uint32_t> last = history_->LastDealt(); last && *last + 1 < slots)
                first = *last + 1;
        for (uint32_t i = first; i < slots; ++i)
            if (Dealable(i)) order_.push_back(i);
        return;
    }
    for (uint32_t i = 0; i < slots; ++i)
        if (Dealable(i) && !(resuming && history_ && history_->DealtThisRound(i))) order_.push_back(i);
    if (order_.empty() && resuming && history_) {
        // The round was out when the last run ended.
        history_->NewRound();
        Deal(false);
        return;
    }
    for (size_t i = order_.size(); i > 1; --i)
        std::swap(order_[i - 1], order_[static_cast<size_t>(random_.Random(static_cast<int32_t>(i)))]);
    if (order_.size() > 1 && lastPath_ == catalog_->Path(order_.front())) {
        const size_t other = 1 + static_cast<size_t>(random_.Random(static_cast<int32_t>(order_.size() - 1)));
        std::swap(order_.front(), order_[other]);
    }
}

void PictureDeck::TakeInAdded()
{
    for (uint32_t i = seenSlots_; i < catalog_->Slots(); ++i) {
        if (!Dealable(i)) continue;
        order_.push_back(i);
        if (!shuffled_) continue;
        // Among the cards left, at a place of its own.
        const size_t left = order_.size() - dealt_;
        const size_t at = dealt_ + static_cast<size_t>(random_.Random(static_cast<int32_t>(left)));
        std::swap(order_.back(), order_[at]);
    }
    seenSlots_ = catalog_->Slots();
}

void PictureDeck::DropGoneCards()
{
    // A card whose entry has gone (or, shuffled, another entry of its path
    // has come back) is never dealt. Only a change of the catalog makes a
    // card undealable, so an unchanged catalog is not looked through again:
    // a shuffled look hashes every card's path.
    if (checkedGeneration_ == catalog_->Generation()) return;
    checkedGeneration_ = catalog_->Generation();
    size_t kept = dealt_;
    for (size_t i = dealt_; i < order_.size(); ++i)
        if (Dealable(order_[i])) order_[kept++] = order_[i];
    order_.resize(kept);
}

bool PictureDeck::Refill(const PictureCatalog& catalog, bool shuffled)
{
    if (catalog.Count() == 0) return false;
    const bool another = catalog.Id() != catalogId_ || shuffled != shuffled_;
    catalog_ = &catalog;
    if (another) {
        const bool first = catalogId_ == 0;
        catalogId_ = catalog.Id();
        shuffled_ = shuffled;
        seenSlots_ = catalog.Slots();
        Deal(first);
    } else {
        TakeInAdded();
    }
    DropGoneCards();
    if (dealt_ == order_.size()) {
        if (history_) history_->NewRound();
        Deal(false);
    }
    return dealt_ < order_.size();
}

size_t PictureDeck::DealAt(size_t position)
{
    std::swap(order_[dealt_], order_[position]);
    last_ = order_[dealt_++];
    lastPath_ = catalog_->Path(static_cast<uint32_t>(*last_));
    if (history_) history_->Dealt(static_cast<uint32_t>(*last_));
    return *last_;
}

std::optional<size_t> PictureDeck::DealPutBack(const PictureCatalog& catalog)
{
    while (!putBack_.empty()) {
        const uint32_t index = putBack_.front();
        putBack_.pop_front();
        if (index >= catalog.Slots() || !catalog.Present(index)) continue;
        last_ = index;
        lastPath_ = catalog.Path(index);
        return last_;
    }
    return std::nullopt;
}

std::optional<size_t> PictureDeck::Next(const PictureCatalog& catalog, bool shuffled)
{
    if (const std::optional<size_t> again = DealPutBack(catalog)) return again;
    if (!Refill(catalog, shuffled)) return std::nullopt;
    return DealAt(dealt_);
}

std::optional<size_t> PictureDeck::NextCheapest(const PictureCatalog& catalog, bool shuffled,
                                                const std::function<int(uint32_t)>& cost)
{
    if (const std::optional<size_t> again = DealPutBack(catalog)) return again;
    if (!Refill(catalog, shuffled)) return std::nullopt;
    size_t best = dealt_;
    int bestCost = cost(order_[dealt_]);
    for (size_t i = dealt_ + 1; i < order_.size() && bestCost > 0; ++i) {
        const int c = cost(order_[i]);
        if (c < bestCost) {
            best = i;
            bestCost = c;
        }
    }
    if (bestCost > 0 && dealt_ > 0) {
        // Every card left is in use: a new round may hold one that is free
        // again, or at least one that costs less.
        std::vector<uint32_t> keptOrder = order_;
        const size_t keptDealt = dealt_;
        Deal(false);
        size_t fresh = 0;
        int freshCost = order_.empty() ? bestCost : cost(order_[0]);
        for (size_t i = 1; i < order_.size() && freshCost > 0; ++i) {
            const int c = cost(order_[i]);
            if (c < freshCost) {
                fresh = i;
                freshCost = c;
            }
        }
        if (freshCost < bestCost) {
            if (history_) history_->NewRound();
            return DealAt(fresh);
        }
        order_ = std::move(keptOrder);
        dealt_ = keptDealt;
    }
    return DealAt(best);
}

}  // namespace imagesaver
