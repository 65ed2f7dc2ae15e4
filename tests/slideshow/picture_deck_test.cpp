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

std::vector<size_t> DealMany(PictureDeck& deck, const std::vector<std::string>& list, size_t n, bool shuffled = true)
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
            const std::vector<std::string> list = Names(count);
            const std::vector<size_t> dealt = DealMany(deck, list, count * 40);
            for (size_t round = 0; round < 40; ++round) {
                const std::set<size_t> cards(dealt.begin() + round * count, dealt.begin() + (round + 1) * count);
                ASSERT_EQ(cards.size(), count) << "seed " << seed << ", round " << round;
            }
            for (size_t i = 1; i < dealt.size(); ++i) ASSERT_NE(dealt[i], dealt[i - 1]) << "seed " << seed;
        }
    }
}

TEST(PictureDeck, ShuffledOrdersDifferFromRoundToRound)
{
    RandomGenerator random(5);
    PictureDeck deck(random);
    const std::vector<std::string> list = Names(8);
    std::set<std::vector<size_t>> rounds;
    for (int round = 0; round < 10; ++round) rounds.insert(DealMany(deck, list, 8));
    EXPECT_GT(rounds.size(), 5u);
}

TEST(PictureDeck, AChangedListStartsANewDeck)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomGenerator random(seed);
        PictureDeck deck(random);
        const size_t shownLast = DealMany(deck, Names(6), 4).back();  // two of the old list left undealt
        std::vector<std::string> grown = Names(6);
        grown.insert(grown.begin(), "new.jpg");  // every old entry moves one place down
        const std::vector<size_t> dealt = DealMany(deck, grown, 7);
        EXPECT_EQ(std::set<size_t>(dealt.begin(), dealt.end()).size(), 7u) << "seed " << seed;
        EXPECT_NE(dealt.front(), shownLast + 1) << "seed " << seed;
    }
}

TEST(PictureDeck, InOrderDealsFromTheTopRoundAfterRound)
{
    RandomGenerator random(9);
    PictureDeck deck(random);
    EXPECT_EQ(DealMany(deck, Names(3), 7, false), (std::vector<size_t>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(random.CurrentSeed(), 9u);  // no randomness used
}

TEST(PictureDeck, SmallListsAndEmptyOnes)
{
    RandomGenerator random(11);
    PictureDeck deck(random);
    EXPECT_EQ(deck.Next({}, true), std::nullopt);
    EXPECT_EQ(DealMany(deck, Names(1), 3), (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(deck.Last(), 0u);
}

// A list naming one picture twice holds it once in a shuffled deck.
TEST(PictureDeck, ThePicturesOfAShuffledDeckAreItsPaths)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomGenerator random(seed);
        PictureDeck deck(random);
        const std::vector<std::string> list = {"a.jpg", "a.jpg", "b.jpg", "c.jpg", "a.jpg"};
        const std::vector<size_t> dealt = DealMany(deck, list, 30);
        for (size_t round = 0; round < 10; ++round) {
            std::set<std::string> paths;
            for (size_t i = round * 3; i < round * 3 + 3; ++i) paths.insert(list[dealt[i]]);
            ASSERT_EQ(paths.size(), 3u) << "seed " << seed << ", round " << round;
        }
        for (size_t i = 1; i < dealt.size(); ++i) ASSERT_NE(list[dealt[i]], list[dealt[i - 1]]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace imagesaver
