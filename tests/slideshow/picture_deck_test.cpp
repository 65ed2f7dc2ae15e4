/*
 * Checks how PictureDeck deals catalog indexes, either shuffled or in order, over rounds that show
 * each picture once. Shuffled rounds vary between rounds, and no picture is shown twice in a row,
 * even across a round boundary. A changed catalog, pictures added or removed mid-round, and a card
 * put back must all leave each round whole. A PlayHistory kept in memory lets a round span several
 * decks, so a later run goes on with the pictures an earlier run left undealt.
 */
#include "slideshow/picture_deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace imagesaver {
namespace {

std::vector<std::string> Names(size_t count)
{
    std::vector<std::string> list;
    for (size_t i = 0; i < count; ++i) {
        std::string name = "p";  // appended piece by piece: GCC 12 warns wrongly on a chain of +
        name += std::to_string(i);
        name += ".jpg";
        list.push_back(std::move(name));
    }
    return list;
}

PictureCatalog Catalog(const std::vector<std::string>& paths) { return PictureCatalog(paths, PathStyle::Posix); }

// Dereferences every deal, so it only suits catalogs with at least one entry.
std::vector<size_t> DealMany(PictureDeck& deck, const PictureCatalog& list, size_t n, bool shuffled = true)
{
    std::vector<size_t> dealt;
    for (size_t i = 0; i < n; ++i) dealt.push_back(*deck.Next(list, shuffled));
    return dealt;
}

TEST(PictureDeck, ShuffledDealsEveryPictureOnceARoundAndNeverRepeatsAcrossRounds)
{
    for (uint32_t seed : {1u, 2u, 7u, 1234u}) {
        for (size_t count : {2u, 3u, 6u, 25u}) {
            RandomGenerator random(seed);
            PictureDeck deck(random);
            const PictureCatalog list(Names(count), PathStyle::Posix);
            // Forty rounds per case, checked slice by slice below.
            const std::vector<size_t> dealt = DealMany(deck, list, count * 40);
            for (size_t round = 0; round < 40; ++round) {
                const std::set<size_t> cards(dealt.begin() + round * count, dealt.begin() + (round + 1) * count);
                ASSERT_EQ(cards.size(), count) << "seed " << seed << ", round " << round;
            }
            // Also covers the joins between rounds, where a new shuffle must not start with the
            // card that ended the last one.
            for (size_t i = 1; i < dealt.size(); ++i) ASSERT_NE(dealt[i], dealt[i - 1]) << "seed " << seed;
        }
    }
}

TEST(PictureDeck, ShuffledOrdersDifferFromRoundToRound)
{
    RandomGenerator random(5);
    PictureDeck deck(random);
    const PictureCatalog list(Names(8), PathStyle::Posix);
    std::set<std::vector<size_t>> rounds;
    // Ten rounds of eight; more than five distinct orders shows the shuffle is redrawn each round.
    for (int round = 0; round < 10; ++round) rounds.insert(DealMany(deck, list, 8));
    EXPECT_GT(rounds.size(), 5u);
}

TEST(PictureDeck, AChangedListStartsANewDeck)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomGenerator random(seed);
        PictureDeck deck(random);
        const size_t shownLast = DealMany(deck, Catalog(Names(6)), 4).back();  // two of the old list left undealt
        std::vector<std::string> grown = Names(6);
        grown.insert(grown.begin(), "new.jpg");  // every old entry moves one place down
        // The picture shown last now sits at shownLast + 1, so dealing it first would show it
        // twice in a row.
        const std::vector<size_t> dealt = DealMany(deck, Catalog(grown), 7);
        EXPECT_EQ(std::set<size_t>(dealt.begin(), dealt.end()).size(), 7u) << "seed " << seed;
        EXPECT_NE(dealt.front(), shownLast + 1) << "seed " << seed;
    }
}

TEST(PictureDeck, InOrderDealsFromTheTopRoundAfterRound)
{
    RandomGenerator random(9);
    PictureDeck deck(random);
    EXPECT_EQ(DealMany(deck, Catalog(Names(3)), 7, false), (std::vector<size_t>{0, 1, 2, 0, 1, 2, 0}));
    // The seed is unchanged, so dealing in order draws no random numbers.
    EXPECT_EQ(random.CurrentSeed(), 9u);  // no randomness used
}

TEST(PictureDeck, SmallListsAndEmptyOnes)
{
    RandomGenerator random(11);
    PictureDeck deck(random);
    EXPECT_EQ(deck.Next(PictureCatalog(), true), std::nullopt);
    // With one picture the same index must repeat, as there is no other to deal.
    EXPECT_EQ(DealMany(deck, Catalog(Names(1)), 3), (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(deck.Last(), 0u);
}

// A list naming one picture twice holds it once in a shuffled deck.
TEST(PictureDeck, ThePicturesOfAShuffledDeckAreItsPaths)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomGenerator random(seed);
        PictureDeck deck(random);
        const PictureCatalog list(std::vector<std::string>{"a.jpg", "a.jpg", "b.jpg", "c.jpg", "a.jpg"},
                                  PathStyle::Posix);
        // Three distinct paths make rounds of three, so 30 deals are ten rounds.
        const std::vector<size_t> dealt = DealMany(deck, list, 30);
        for (size_t round = 0; round < 10; ++round) {
            std::set<std::string> paths;
            for (size_t i = round * 3; i < round * 3 + 3; ++i) paths.insert(list.Path(static_cast<uint32_t>(dealt[i])));
            ASSERT_EQ(paths.size(), 3u) << "seed " << seed << ", round " << round;
        }
        for (size_t i = 1; i < dealt.size(); ++i)
            ASSERT_NE(list.Path(static_cast<uint32_t>(dealt[i])), list.Path(static_cast<uint32_t>(dealt[i - 1])))
                << "seed " << seed;
    }
}

}  // namespace
}  // namespace imagesaver

namespace imagesaver {
namespace {

// A history kept in memory, as an index keeps it across runs.
class RememberedRounds final : public PlayHistory {
public:
    // A deck given this history learns which indexes the current round has dealt, so a new deck
    // can go on with the same round.
    bool DealtThisRound(uint32_t index) const override { return dealt.count(index) > 0; }
    std::optional<uint32_t> LastDealt() const override { return last; }
    void Dealt(uint32_t index) override
    {
        dealt.insert(index);
        last = index;
    }
    // Showing is not tracked here; only dealing shapes the round.
    void Shown(uint32_t) override {}
    void NewRound() override
    {
        dealt.clear();
        ++rounds;
    }
    std::set<uint32_t> dealt;
    std::optional<uint32_t> last;
    // Counts NewRound calls, so a test can see when the deck starts the next round.
    int rounds = 0;
};

TEST(PictureDeckAcrossRuns, ShuffledEveryPictureOnceBeforeAnyRepeatsOverSeveralRuns)
{
    // 24 pictures, three runs of five: fifteen different pictures, then the
    // round finishes in the next run before any repeats.
    RememberedRounds history;
    const PictureCatalog list(Names(24), PathStyle::Posix);
    std::set<size_t> shown;
    for (uint32_t run = 1; run <= 3; ++run) {
        RandomGenerator random(run);
        PictureDeck deck(random, &history);
        // Each run uses a new deck and a new seed but the same history, so no run may repeat a
        // picture from an earlier one.
        for (size_t dealt : DealMany(deck, list, 5)) EXPECT_TRUE(shown.insert(dealt).second) << "run " << run;
    }
    RandomGenerator random(4);
    PictureDeck deck(random, &history);
    for (size_t dealt : DealMany(deck, list, 9)) EXPECT_TRUE(shown.insert(dealt).second);
    EXPECT_EQ(shown.size(), 24u);
    // All 24 are dealt, yet no new round has started; the 25th deal starts one.
    EXPECT_EQ(history.rounds, 0);
    DealMany(deck, list, 1);
    EXPECT_EQ(history.rounds, 1);
}

TEST(PictureDeckAcrossRuns, InOrderGoesOnAfterThePictureShownLast)
{
    RememberedRounds history;
    history.last = 3;
    RandomGenerator random(1);
    PictureDeck deck(random, &history);
    // The deck goes on from the last dealt index, 3, and wraps after 5.
    EXPECT_EQ(DealMany(deck, Catalog(Names(6)), 4, false), (std::vector<size_t>{4, 5, 0, 1}));
}

TEST(PictureDeck, PicturesArrivingMidRoundAreDealtInItAndGoneOnesNever)
{
    for (bool shuffled : {false, true}) {
        RandomGenerator random(3);
        PictureDeck deck(random);
        PictureCatalog list(Names(4), PathStyle::Posix);
        std::set<std::string> left = {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg"};
        for (size_t dealt : DealMany(deck, list, 2, shuffled)) left.erase(list.Path(static_cast<uint32_t>(dealt)));
        list.Add("late.jpg");
        // Find gives the entry's index, which Remove takes.
        list.Remove(*list.Find("p3.jpg"));
        left.erase("p3.jpg");
        left.insert("late.jpg");
        // The round goes on with exactly what it had left, the newcomer in and the gone one out.
        std::set<std::string> rest;
        for (size_t dealt : DealMany(deck, list, left.size(), shuffled))
            rest.insert(list.Path(static_cast<uint32_t>(dealt)));
        // Both modes must deal late.jpg in the current round and skip p3.jpg.
        EXPECT_EQ(rest, left) << shuffled;
        for (size_t dealt : DealMany(deck, list, 8, shuffled))
            EXPECT_NE(list.Path(static_cast<uint32_t>(dealt)), "p3.jpg");
    }
}

// A landscape dealt while looking for a portrait's partner is put back: it
// comes next, and the round still deals every picture once.
TEST(PictureDeck, ACardPutBackComesNextAndTheRoundStaysWhole)
{
    for (bool shuffled : {false, true}) {
        RandomGenerator random(5);
        PictureDeck deck(random);
        const PictureCatalog list(Names(5), PathStyle::Posix);
        std::vector<size_t> shown = DealMany(deck, list, 1, shuffled);
        const size_t skipped = *deck.Next(list, shuffled);
        deck.PutBack(skipped);
        shown.push_back(*deck.Next(list, shuffled));
        // A card put back is dealt next in both modes, before the deck moves on.
        EXPECT_EQ(shown.back(), skipped) << shuffled;
        for (size_t dealt : DealMany(deck, list, 3, shuffled)) shown.push_back(dealt);
        std::sort(shown.begin(), shown.end());
        // Sorted, the six deals hold each of the five indexes once, so the card put back was not
        // counted twice.
        EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2, 3, 4})) << shuffled;
    }
}

TEST(PictureDeck, ACardPutBackWhoseEntryHasGoneIsPassedOver)
{
    RandomGenerator random(5);
    PictureDeck deck(random);
    PictureCatalog list(Names(3), PathStyle::Posix);
    EXPECT_EQ(DealMany(deck, list, 2, false), (std::vector<size_t>{0, 1}));
    deck.PutBack(1);
    list.Remove(1);
    // The card put back names a removed entry, so it is skipped; p2 keeps index 2 after entry 1
    // goes.
    EXPECT_EQ(deck.Next(list, false), 2u);
}

}  // namespace
}  // namespace imagesaver
